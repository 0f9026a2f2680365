// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cctype>
#include <map>
#include <tuple>

#include "bandplan/band_plan.hpp"
#include "bandplan/text_input.hpp"
#include "civ/commands.hpp"
#include "civ/modes.hpp"
#include "console/names.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/whole_number.hpp"
#include "console/widgets.hpp"
#include "store/event_log.hpp"

namespace {
constexpr std::int64_t STEP_FALLBACK_HZ = 14200000;
constexpr std::int64_t LOWEST_HZ = 30000;
}  // namespace

void RigMonitorApp::build_target_panel() {
    auto* outer = new QVBoxLayout(target_panel);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 4, 8, 0);
    header->addWidget(make_label(TITLE_TARGET, ui_font(10, true), target_panel));
    header->addSpacing(10);
    header->addStretch(1);
    outer->addLayout(header);

    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    grid->setColumnStretch(3, 1);
    outer->addLayout(grid);

    auto* band = make_combo(band_names(), 10, target_panel);
    var_set_band.bind(band);
    grid->addLayout(padded(make_caption(BAND_CAPTION_TEXT, band, target_panel), {12, 12, 12, 6}), 0, 0);
    grid->addLayout(padded(band, {12, 12, 12, 6}), 0, 1);

    // The frequency group is a grid of its own, but its widgets share the panel as parent so that each
    // caption and its control are related for a screen reader.
    auto* group = new QGridLayout;
    group->setContentsMargins(0, 12, 0, 6);
    group->setSpacing(0);
    group->setColumnStretch(3, 1);
    entry_target_freq = new QLineEdit(target_panel);
    fix_width_chars(entry_target_freq, 14);
    var_target_freq_mhz.bind(entry_target_freq);
    connect(entry_target_freq, &QLineEdit::returnPressed, this,
            [this] { send_on_return(&RigMonitorApp::on_set_frequency); });
    group->addWidget(entry_target_freq, 0, 0);
    auto* arrows = new QWidget(target_panel);
    auto* arrows_grid = new QVBoxLayout(arrows);
    arrows_grid->setContentsMargins(0, 0, 0, 0);
    arrows_grid->setSpacing(0);
    const auto arrow = [&](const char* text, const char* name, int direction) {
        auto* button = make_button(text, arrows);
        button->setAccessibleName(name);
        fix_width_chars(button, 2);
        connect(button, &QPushButton::clicked, this, [this, direction] {
            run_handler([this, direction] { on_adjust_target_frequency(direction); });
        });
        arrows_grid->addWidget(button);
    };
    arrow(STEP_UP_TEXT, STEP_UP_NAME, +1);
    arrow(STEP_DOWN_TEXT, STEP_DOWN_NAME, -1);
    group->addWidget(arrows, 0, 1);
    auto* step = make_combo({TARGET_STEP_LABELS.begin(), TARGET_STEP_LABELS.end()}, 8, target_panel);
    var_target_freq_step_mhz.bind(step);
    group->addLayout(padded(make_caption(FINE_TUNE_CAPTION, step, target_panel), {4, 0, 0, 0}), 0, 2);
    group->addLayout(padded(step, {4, 0, 0, 0}), 1, 2);
    grid->addLayout(padded(make_caption(FREQ_CAPTION, entry_target_freq, target_panel), {2, 12, 2, 6}), 0, 2);
    grid->addLayout(group, 0, 3);

    auto* mode = make_combo(mode_names(), 10, target_panel);
    var_set_mode.bind(mode);
    grid->addLayout(padded(make_caption(MODE_CAPTION, mode, target_panel), {12, 6, 12, 6}), 1, 0);
    grid->addLayout(padded(mode, {12, 6, 12, 6}), 1, 1);
    cmb_set_filter = make_combo(filter_names(), 10, target_panel);
    var_set_filter.bind(cmb_set_filter);
    grid->addLayout(padded(make_caption(FILTER_CAPTION, cmb_set_filter, target_panel), {12, 6, 12, 6}), 1, 2);
    grid->addLayout(padded(cmb_set_filter, {12, 6, 12, 6}), 1, 3);

    auto* buttons = new QGridLayout;
    buttons->setContentsMargins(12, 8, 12, 12);
    buttons->setHorizontalSpacing(8);  // on the right of the first three
    const std::tuple<const char*, int, void (RigMonitorApp::*)()> row[] = {
        {SET_FREQ_TEXT, 9, &RigMonitorApp::on_set_frequency},
        {SET_MODE_TEXT, 9, &RigMonitorApp::on_set_mode},
        {SET_BAND_TEXT, 9, &RigMonitorApp::on_set_band_preset},
        {SET_ALL_TEXT, 8, &RigMonitorApp::on_band_smart},
    };
    for (int column = 0; column < 4; ++column) {
        const auto& [text, chars, action] = row[column];
        auto* button = make_button(text, target_panel);
        set_width_chars(button, chars);
        on_click(button, action);
        buttons->addWidget(button, 0, column);
        buttons->setColumnStretch(column, 1);
    }
    grid->addLayout(buttons, 2, 0, 1, 4);
}

std::optional<std::int64_t> RigMonitorApp::_get_target_hz() const {
    return mhz_text_to_hz(var_target_freq_mhz.get());
}

std::int64_t RigMonitorApp::_target_freq_step_hz() const {
    return target_freq_step_hz(var_target_freq_step_mhz.get());
}

void RigMonitorApp::on_target_freq_typed() { _target_freq_manual_hold = true; }

void RigMonitorApp::on_adjust_target_frequency(int direction) {
    std::int64_t hz = STEP_FALLBACK_HZ;
    if (const auto mhz = read_float(var_target_freq_mhz.get())) {
        const auto exact = mhz_to_hz(*mhz);
        if (!exact) return;  // infinity, not-a-number or too large: nothing at all
        hz = *exact;
    }
    // Only a step down can leave the 64-bit range, and then it is below the floor: hz comes from a double,
    // so it lies at least 1024 below 2^63, more than any step.
    hz = std::max(checked_sum(hz, direction * _target_freq_step_hz()).value_or(LOWEST_HZ), LOWEST_HZ);
    var_target_freq_mhz = fmt_mhz(hz);
    _target_freq_manual_hold = true;
    queue_set_frequency_hz(hz);
    log_event("SET_FREQ_STEP", std::to_string(hz));
    var_status = step_status_text(fmt_mhz(hz));
}

void RigMonitorApp::on_set_frequency() {
    const auto hz = _get_target_hz();
    if (!hz) return seams.dialogs->error(FREQUENCY_ERROR_TITLE, INVALID_TARGET_FREQUENCY);
    send_frequency(*hz);
}

void RigMonitorApp::send_frequency(std::int64_t hz) {
    queue_set_frequency_hz(hz);
    log_event("SET_FREQ", std::to_string(hz));
}

void RigMonitorApp::on_set_mode() {
    const std::string mode = upper_trimmed(var_set_mode.get());
    const std::string filter = upper_trimmed(var_set_filter.get());
    send_mode(mode, filter);
}

// The data mode goes with the mode, then its read: the radio keeps data mode across a mode change.
void RigMonitorApp::send_mode(const std::string& mode, const std::string& filter, bool data) {
    queue_set_mode(mode, filter);
    queue_receiver_set(DATA_MODE_READ, data_mode_bytes(data, filter));
    log_event("SET_MODE", mode_with_data(mode, data) + " " + filter);
}

void RigMonitorApp::on_set_band_preset() {
    const std::string band(trim_white_space(var_set_band.get()));
    const auto hz = band_preset_hz(band);
    if (!hz) return;  // the read-only combo box only holds preset bands
    var_target_freq_mhz = fmt_mhz(*hz);
    _target_freq_manual_hold = true;
    queue_set_frequency_hz(*hz);
    log_event("SET_BAND", band + " " + std::to_string(*hz));
}

void RigMonitorApp::hold_target(std::int64_t hz, const std::string& mode, const std::string& filter) {
    if (const auto band = band_from_hz(hz)) var_set_band = *band;
    var_target_freq_mhz = fmt_mhz(hz);
    var_set_mode = mode;
    var_set_filter = filter;
    _target_freq_manual_hold = true;
}

void RigMonitorApp::tune_to(std::int64_t hz, const std::string& mode, const std::string& filter, bool data) {
    hold_target(hz, mode, filter);
    send_frequency(hz);
    send_mode(mode, filter, data);
}

void RigMonitorApp::on_band_smart() {
    const auto hz = _get_target_hz();
    if (!hz) return seams.dialogs->error(SET_ALL_ERROR_TITLE, INVALID_TARGET_FREQUENCY);
    const std::string mode = upper_trimmed(var_set_mode.get());
    const std::string filter = upper_trimmed(var_set_filter.get());
    queue_set_frequency_hz(*hz);
    queue_set_mode(mode, filter);
    log_event("SET_ALL", std::to_string(*hz) + " " + mode + " " + filter);
}

void RigMonitorApp::update_target_follow() {
    if (!cur.vfo_sel_hz) return;
    if (!_target_freq_manual_hold) var_target_freq_mhz = fmt_mhz(*cur.vfo_sel_hz);
    if (const auto band = band_from_hz(*cur.vfo_sel_hz)) var_set_band = *band;
}
