// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGridLayout>
#include <QHBoxLayout>

#include "civ/commands.hpp"
#include "console/meter_texts.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/whole_number.hpp"
#include "console/widgets.hpp"
#include "store/event_log.hpp"

int RigMonitorApp::_pct_to_0_255(int pct) { return pct_to_0_255(pct); }

std::string RigMonitorApp::_0_255_to_pct_str(std::optional<int> v) { return level_0_255_to_pct_str(v); }

void RigMonitorApp::_row(int row, const char* label, TextVar& value, void (RigMonitorApp::*send)(),
                         TextVar& readback) {
    auto* grid = static_cast<QGridLayout*>(levels_panel->layout());
    const int above = row == 0 ? 12 : 6;
    auto* spin = new FreeSpinBox(0, 100, 8, levels_panel);
    value.bind(spin->editor());
    spin->on_return = [this, send] { send_on_return(send); };
    grid->addLayout(padded(make_caption(label, spin, levels_panel), {12, above, 12, 6}), row, 0);
    grid->addLayout(padded(spin, {12, above, 12, 6}), row, 1);
    auto* button = make_button(SEND_TEXT, levels_panel);
    on_click(button, send);
    grid->addLayout(padded(button, {12, above, 12, 6}, Fill::stretch), row, 2);
    grid->addLayout(live_readback(readback, label, levels_panel, above), row, 3);
}

void RigMonitorApp::build_levels_panel() {
    auto* grid = new QGridLayout(levels_panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    _row(0, VOLUME_CAPTION, var_target_volume, &RigMonitorApp::on_send_volume, var_live_vol);
    _row(1, RF_POWER_CAPTION, var_target_rf, &RigMonitorApp::on_send_rf, var_live_rf);
    _row(2, MIC_GAIN_CAPTION, var_target_mic, &RigMonitorApp::on_send_mic, var_live_mic);
}

void RigMonitorApp::build_tx_meters_panel() {
    auto* grid = new QGridLayout(tx_meters_panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(1, 1);
    const std::tuple<const char*, QProgressBar**, TextVar*, TextVar*, int, int> meters[] = {
        {POWER_CAPTION, &bar_po, &var_po_text, &var_po_units, 12, 6},
        {SWR_CAPTION, &bar_swr, &var_swr_text, &var_swr_units, 6, 6},
        {ALC_CAPTION, &bar_alc, &var_alc_text, &var_alc_units, 6, 12},
    };
    for (int row = 0; row < 3; ++row) {
        const auto& [name, bar, text, units, above, below] = meters[row];
        *bar = new QProgressBar(tx_meters_panel);
        (*bar)->setRange(0, 255);
        (*bar)->setValue(0);
        (*bar)->setTextVisible(false);
        auto* number = make_label({}, mono_font(10), tx_meters_panel);
        set_width_chars(number, 5);
        text->bind(number);
        text->describe(number, name);
        text->describe(*bar, name);
        grid->addLayout(padded(new QLabel(name, tx_meters_panel), {12, above, 12, below}), row, 0);
        grid->addLayout(padded(*bar, {12, above, 12, below}, Fill::stretch), row, 1);
        grid->addLayout(padded(number, {12, above, 12, below}), row, 2);
        auto* reading = make_label({}, mono_font(10, true), tx_meters_panel);
        set_width_chars(reading, 7);
        units->bind(reading);
        units->describe(reading, name);
        grid->addLayout(padded(reading, {0, above, 12, below}), row, 3);
    }
}

void RigMonitorApp::send_level(const TextVar& value, std::uint8_t subcmd, const char* event) {
    const auto percent = read_whole_number(value.get());
    if (!percent) return;
    const int limited = static_cast<int>(std::clamp<std::int64_t>(*percent, -1, 101));
    send_level_0_255(subcmd, _pct_to_0_255(limited), event, *percent);
}

void RigMonitorApp::send_level_0_255(std::uint8_t subcmd, int v_0_255, const char* event,
                                     std::int64_t percent) {
    queue_set_level_14(subcmd, v_0_255);
    log_event(event, std::to_string(percent));
}

void RigMonitorApp::on_send_volume() { send_level(var_target_volume, LEVEL_AF_GAIN, "SET_VOLUME"); }

void RigMonitorApp::on_send_rf() { send_level(var_target_rf, LEVEL_RF_POWER, "SET_RF"); }

void RigMonitorApp::on_send_mic() { send_level(var_target_mic, LEVEL_MIC_GAIN, "SET_MIC"); }

void RigMonitorApp::show_meters(int po, int swr, int alc) {
    const std::pair<QProgressBar*, TextVar*> meters[] = {
        {bar_po, &var_po_text}, {bar_swr, &var_swr_text}, {bar_alc, &var_alc_text}};
    const int values[] = {po, swr, alc};
    for (int i = 0; i < 3; ++i) {
        meters[i].first->setValue(values[i]);
        *meters[i].second = std::to_string(values[i]);
    }
    var_po_units = power_meter_text(po);
    var_swr_units = swr_meter_text(swr);
    var_alc_units = alc_meter_text(alc);
}

void RigMonitorApp::update_meters_and_readback() {
    show_meters(cur.po_meter_0_255.value_or(0), cur.swr_meter_0_255.value_or(0),
                cur.alc_meter_0_255.value_or(0));
    var_live_vol = _0_255_to_pct_str(cur.af_gain_0_255);
    var_live_rf = _0_255_to_pct_str(cur.rf_power_0_255);
    var_live_mic = _0_255_to_pct_str(cur.mic_gain_0_255);
}
