// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGridLayout>
#include <QHBoxLayout>

#include "civ/commands.hpp"
#include "console/names.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/whole_number.hpp"
#include "console/widgets.hpp"
#include "store/event_log.hpp"

namespace {
constexpr std::int64_t LOWEST_TX_HZ = 30000;

const char* on_off(bool on) { return on ? ON_TEXT : OFF_TEXT; }
}  // namespace

void RigMonitorApp::build_split_panel() {
    auto* grid = new QGridLayout(split_panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(1, 1);

    auto* split = make_label({}, mono_font(11, true), split_panel);
    var_split.bind(split);
    var_split.describe(split, SPLIT_CAPTION);
    auto* offset = new QLineEdit(split_panel);
    fix_width_chars(offset, 12);
    var_tx_offset_hz.bind(offset);
    connect(offset, &QLineEdit::returnPressed, this,
            [this] { send_on_return(&RigMonitorApp::on_set_tx_offset); });
    auto* xfc = make_label({}, mono_font(10), split_panel);
    var_xfc.bind(xfc);
    var_xfc.describe(xfc, XFC_CAPTION);

    const std::tuple<QLabel*, QWidget*, const char*, void (RigMonitorApp::*)(), QMargins> rows[] = {
        {new QLabel(SPLIT_CAPTION, split_panel),
         split,
         TOGGLE_SPLIT_TEXT,
         &RigMonitorApp::on_toggle_split,
         {12, 12, 12, 6}},
        {make_caption(TX_OFFSET_CAPTION, offset, split_panel),
         offset,
         SET_TX_OFFSET_TEXT,
         &RigMonitorApp::on_set_tx_offset,
         {12, 0, 12, 6}},
        {new QLabel(XFC_CAPTION, split_panel), xfc, XFC_TEXT, &RigMonitorApp::on_toggle_xfc, {12, 0, 12, 12}},
    };
    for (int row = 0; row < 3; ++row) {
        const auto& [caption, value, button_text, action, margins] = rows[row];
        auto* button = make_button(button_text, split_panel);
        on_click(button, action);
        QWidget* widgets[] = {caption, value, button};
        for (int column = 0; column < 3; ++column) {
            grid->addLayout(padded(widgets[column], margins, column < 2 ? Fill::left : Fill::stretch), row,
                            column);
        }
    }
}

void RigMonitorApp::on_toggle_split() { set_split(cur.split_on != true); }

void RigMonitorApp::set_split(bool on) {
    queue_set_split(on);
    cur.split_on = on;
    var_split = on_off(on);
    log_event("SPLIT", on_off(on));
}

void RigMonitorApp::on_set_tx_offset() {
    const auto offset = read_signed_digits(var_tx_offset_hz.get());
    if (!offset) return seams.dialogs->error(TX_OFFSET_TITLE, INVALID_TX_OFFSET);
    if (!cur.vfo_sel_hz) return seams.dialogs->error(TX_OFFSET_TITLE, NO_LIVE_FREQUENCY);
    // Only an offset near the top of the 64-bit range can leave it: the radio reports no negative frequency.
    const auto sum = checked_sum(*cur.vfo_sel_hz, *offset);
    if (!sum) return seams.dialogs->error(TX_OFFSET_TITLE, INVALID_TX_OFFSET);
    send_tx_frequency(*offset, std::max(*sum, LOWEST_TX_HZ));
}

void RigMonitorApp::send_tx_frequency(std::int64_t offset, std::int64_t tx_hz) {
    queue_set_unselected_frequency_hz(tx_hz);
    cur.vfo_unsel_hz = tx_hz;
    update_live_display_from_state();
    log_event("TX_OFFSET", std::to_string(offset) + " -> " + std::to_string(tx_hz));
}

void RigMonitorApp::send_tx_mode(const std::string& mode, const std::string& filter, bool data) {
    queue(set_unselected_mode_frame(mode, data, filter));
    cur.vfo_unsel_mode = mode;
    cur.vfo_unsel_filt = filter;
    cur.vfo_unsel_data = data;
    update_live_display_from_state();
    log_event("TX_MODE", mode_with_data(mode, data) + " " + filter);
}

void RigMonitorApp::on_toggle_xfc() {
    const bool on = cur.xfc_on != true;
    queue_set_xfc(on);
    cur.xfc_on = on;
    var_xfc = on_off(on);
    log_event("XFC", on_off(on));
}

void RigMonitorApp::update_split_xfc_texts() {
    var_split = on_off(cur.split_on == true);
    var_xfc = on_off(cur.xfc_on == true);
}
