// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>

#include "bandplan/band_plan.hpp"
#include "bandplan/rounding.hpp"
#include "console/names.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/widgets.hpp"

namespace {
constexpr double SMETER_WINDOW_SEC = 3.0;

QString window_colour(QWidget* window) { return window->palette().color(QPalette::Window).name(); }

QString tx_label_style(const QString& bg, const QString& fg) {
    return QString("QLabel { background: %1; color: %2; border: 2px groove gray; }").arg(bg, fg);
}

QProgressBar* smeter_bar(const char* style, const QString& name, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 255);
    bar->setTextVisible(false);
    bar->setStyleSheet(style);
    bar->setAccessibleName(name);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return bar;
}

std::string mode_text(const std::optional<std::string>& given_mode, const std::optional<std::string>& filter,
                      const std::optional<bool>& data) {
    const std::optional<std::string> mode =
        given_mode ? std::optional(mode_with_data(*given_mode, data.value_or(false))) : std::nullopt;
    if (mode && filter) return *mode + " (" + *filter + ")";
    if (mode) return *mode;
    if (filter) return "(" + *filter + ")";
    return std::string(UNKNOWN_TEXT);
}
}  // namespace

void RigMonitorApp::build_live_panel() {
    auto* grid = new QGridLayout(live_panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    for (int column = 0; column < 4; ++column) grid->setColumnStretch(column, 1);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 4, 8, 4);
    header->setSpacing(0);
    header->addWidget(make_label(TITLE_LIVE, ui_font(10, true), live_panel));
    header->addSpacing(10);
    btn_power_off = make_button(POWER_OFF_TEXT, live_panel);
    btn_power_off->setFont(ui_font(9, true));
    btn_power_off->setStyleSheet(classic_button_style(POWER_OFF_BG, "white", POWER_OFF_ACTIVE_BG, "white"));
    set_width_chars(btn_power_off, 10);
    on_click(btn_power_off, &RigMonitorApp::on_power_off);
    header->addWidget(btn_power_off);
    btn_power_on = make_button(POWER_ON_TEXT, live_panel);
    btn_power_on->setFont(ui_font(9, true));
    btn_power_on->setStyleSheet(classic_button_style(POWER_ON_BG, "white", POWER_ON_ACTIVE_BG, "white"));
    set_width_chars(btn_power_on, 10);
    on_click(btn_power_on, &RigMonitorApp::on_power_on);
    header->addSpacing(4);
    header->addWidget(btn_power_on);
    header->addStretch(1);
    grid->addLayout(header, 0, 0, 1, 4);

    // The port and the defaults on a row of their own: beside the power buttons they would widen the
    // column past what a 1200-pixel window holds.
    auto* port_row = new QHBoxLayout;
    port_row->setContentsMargins(8, 0, 8, 4);
    port_row->setSpacing(0);
    com_port_caption = new QLabel(COM_PORT_CAPTION, live_panel);
    port_row->addWidget(com_port_caption);
    port_row->addSpacing(4);
    com_port_slot = new QHBoxLayout;  // the port picker sits here
    port_row->addLayout(com_port_slot);
    port_row->addSpacing(10);
    btn_set_defaults = make_button(SET_DEFAULTS_TEXT, live_panel);
    on_click(btn_set_defaults, &RigMonitorApp::on_set_defaults);
    port_row->addWidget(btn_set_defaults);
    port_row->addStretch(1);
    grid->addLayout(port_row, 1, 0, 1, 4);

    auto* view_bar = new QHBoxLayout;
    view_bar->setContentsMargins(12, 8, 12, 4);
    view_bar->setSpacing(6);
    btn_live_selected = make_button(VIEW_SELECTED_BUTTON, live_panel);
    btn_live_unselected = make_button(VIEW_UNSELECTED_BUTTON, live_panel);
    for (auto* button : {btn_live_selected, btn_live_unselected}) {
        button->setFont(ui_font(8, true));
        set_width_chars(button, 20);
        view_bar->addWidget(button);
    }
    view_bar->addStretch(1);
    connect(btn_live_selected, &QPushButton::clicked, this, [this] { set_live_vfo_view("selected"); });
    connect(btn_live_unselected, &QPushButton::clicked, this, [this] { set_live_vfo_view("unselected"); });
    grid->addLayout(view_bar, 2, 0, 1, 4);

    const auto add = [&](QWidget* widget, int row, int column, int span, QMargins margins) {
        grid->addLayout(padded(widget, margins), row, column, 1, span);
    };
    auto* view_label = make_label({}, ui_font(11, true), live_panel);
    var_live_vfo_label.bind(view_label);
    add(view_label, 3, 0, 4, {12, 2, 12, 4});
    auto* freq = make_label({}, mono_font(22, true), live_panel);
    var_live_vfo_freq.bind(freq);
    add(freq, 4, 0, 4, {12, 0, 12, 0});
    auto* mode = make_label({}, mono_font(12), live_panel);
    var_live_vfo_mode.bind(mode);
    add(make_label(MODE_CAPTION, ui_font(10, true), live_panel), 5, 0, 1, {12, 6, 12, 0});
    add(mode, 5, 1, 3, {12, 6, 12, 0});
    auto* band = make_label({}, mono_font(12), live_panel);
    var_live_vfo_band.bind(band);
    add(make_label(BAND_CAPTION, ui_font(10, true), live_panel), 6, 0, 1, {12, 0, 12, 0});
    add(band, 6, 1, 3, {12, 0, 12, 0});

    auto* separator = new QFrame(live_panel);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    grid->addLayout(padded(separator, {12, 8, 12, 8}, Fill::stretch), 7, 0, 1, 4);

    auto* tx_row = new QGridLayout;
    tx_row->setContentsMargins(12, 0, 12, 4);
    tx_row->setHorizontalSpacing(0);
    tx_row->setColumnStretch(2, 1);
    tx_label = make_label(RX_TEXT, ui_font(18, true), live_panel);
    tx_label->setAlignment(Qt::AlignCenter);
    set_width_chars(tx_label, 6);
    tx_row->addWidget(tx_label, 0, 0, Qt::AlignLeft);
    auto* smeter_caption = make_label(SMETER_CAPTION, ui_font(10, true), live_panel);
    tx_row->addLayout(padded(smeter_caption, {16, 0, 8, 0}), 0, 1);
    smeter_bar_blue = smeter_bar(BLUE_BAR_STYLE, SMETER_CAPTION, live_panel);
    smeter_bar_red = smeter_bar(RED_BAR_STYLE, SMETER_CAPTION, live_panel);
    tx_row->addWidget(smeter_bar_blue, 0, 2);
    tx_row->addWidget(smeter_bar_red, 0, 2);  // same cell: one of the two shows at a time
    smeter_bar_red->hide();
    auto* s_units = make_label({}, mono_font(11, true), live_panel);
    var_smeter_text.bind(s_units);
    set_width_chars(s_units, 12);
    tx_row->addLayout(padded(s_units, {8, 0, 0, 0}), 0, 3);
    auto* average = make_label({}, mono_font(10, true), live_panel);
    average->setAlignment(Qt::AlignCenter);
    var_smeter_avg_text.bind(average);
    average->setContentsMargins(0, 4, 0, 0);
    tx_row->addWidget(average, 1, 0, 1, 4);
    grid->addLayout(tx_row, 8, 0, 1, 4);

    show_tx_indicator(false);
    update_live_vfo_buttons();
    update_power_buttons();
}

void RigMonitorApp::set_live_vfo_view(const std::string& view) {
    if (view != "selected" && view != "unselected") return;
    live_vfo_view = view;
    update_live_vfo_buttons();
    update_live_display_from_state();
}

void RigMonitorApp::update_live_vfo_buttons() {
    const bool selected = live_vfo_view == "selected";
    const auto look = [](bool current) {
        return current ? classic_button_style(HIGHLIGHT_BG, "black", HIGHLIGHT_BG, "black", Relief::sunken)
                       : classic_button_style(PLAIN_BG, "black", PLAIN_BG, "black", Relief::raised);
    };
    btn_live_selected->setStyleSheet(look(selected));
    btn_live_unselected->setStyleSheet(look(!selected));
}

void RigMonitorApp::update_live_display_from_state() {
    const bool selected = live_vfo_view == "selected";
    const auto& hz = selected ? cur.vfo_sel_hz : cur.vfo_unsel_hz;
    var_live_vfo_label = selected ? VIEW_SELECTED_LABEL : VIEW_UNSELECTED_LABEL;
    var_live_vfo_freq = hz ? fmt_freq(*hz) : std::string(UNKNOWN_TEXT);
    var_live_vfo_mode = selected ? mode_text(cur.vfo_sel_mode, cur.vfo_sel_filt, cur.vfo_sel_data)
                                 : mode_text(cur.vfo_unsel_mode, cur.vfo_unsel_filt, cur.vfo_unsel_data);
    var_live_vfo_band = hz ? band_label(*hz) : std::string(UNKNOWN_TEXT);
}

void RigMonitorApp::show_smeter(int value) {
    var_smeter = value;
    smeter_bar_blue->setValue(value);
    smeter_bar_red->setValue(value);
}

void RigMonitorApp::update_smeter() {
    const int s = cur.smeter_0_255.value_or(0);
    show_smeter(s);
    var_smeter_text = smeter_to_s_units(s);
    const double now = seams.clock();
    _smeter_samples.emplace_back(now, s);
    while (now - _smeter_samples.front().first > SMETER_WINDOW_SEC) _smeter_samples.pop_front();
    double sum = 0.0;
    for (const auto& [time, value] : _smeter_samples) sum += value;
    const int average = static_cast<int>(round_half_even(sum / static_cast<double>(_smeter_samples.size())));
    var_smeter_avg_text = SMETER_AVG_PREFIX + smeter_to_s_units(average);
}

void RigMonitorApp::show_tx_indicator(bool transmitting) {
    tx_label->setText(transmitting ? TX_TEXT : RX_TEXT);
    tx_label->setStyleSheet(transmitting ? tx_label_style(TX_BG, "white")
                                         : tx_label_style(window_colour(root), "black"));
}

void RigMonitorApp::update_tx_indicator() {
    const bool transmitting = keeper.radio_transmits();
    show_tx_indicator(transmitting);
    smeter_bar_blue->setVisible(!transmitting);
    smeter_bar_red->setVisible(transmitting);
}

void RigMonitorApp::set_ui_radio_off() {
    for (TextVar* text : {&var_live_vfo_label, &var_live_vfo_freq, &var_live_vfo_mode, &var_live_vfo_band,
                          &var_status, &var_update, &var_split, &var_xfc}) {
        *text = RADIO_OFF;
    }
    show_meters(0, 0, 0);
    for (TextVar* text : {&var_live_vol, &var_live_rf, &var_live_mic}) *text = "0";
    show_smeter(0);
    var_smeter_text = "0";
    var_smeter_avg_text = SMETER_AVG_PREFIX + std::string("0");
    show_tx_indicator(false);
}

void RigMonitorApp::on_power_off() {
    stop_every_keying(StopReason::PowerOff);  // TX OFF goes ahead of the power-off frame
    queue_power_off();
    set_ui_radio_off();
    _switched_off = true;
    btn_power_off->setEnabled(false);
    btn_power_off->setStyleSheet(
        classic_button_style(POWER_OFF_DONE_BG, POWER_OFF_DONE_FG, POWER_OFF_DONE_BG, POWER_OFF_DONE_FG));
    update_power_buttons();
}

void RigMonitorApp::on_power_on() {
    queue_power_on();
    _switched_off = false;
    // Shown until the radio answers: its first "OK" differs from the mirror's status.
    var_status = cur.status = STATUS_WAKING;
    btn_power_off->setEnabled(true);
    btn_power_off->setStyleSheet(classic_button_style(POWER_OFF_BG, "white", POWER_OFF_ACTIVE_BG, "white"));
    update_power_buttons();
}

bool RigMonitorApp::radio_is_live() const {
    return cur.status == STATUS_OK && _last_answer_at && seams.clock() - *_last_answer_at < NO_ANSWER_SEC;
}

void RigMonitorApp::show_liveness() {
    const bool live = radio_is_live();
    if (_shown_live == live) return;
    _shown_live = live;
    for (TextVar* value : {&var_live_vfo_freq,   &var_live_vfo_mode,   &var_live_vfo_band, &var_smeter_text,
                           &var_smeter_avg_text, &var_po_text,         &var_swr_text,      &var_alc_text,
                           &var_po_units,        &var_swr_units,       &var_alc_units,     &var_live_vol,
                           &var_live_rf,         &var_live_mic,        &var_live_nb_level, &var_live_nr_level,
                           &var_live_rf_gain,    &var_live_rit_offset, &var_split,         &var_xfc})
        value->set_stale_note(live ? QString() : QString::fromUtf8(NOT_LIVE_NOTE));
    for (QWidget* bar : {smeter_bar_blue, smeter_bar_red}) bar->setEnabled(live);
}

void RigMonitorApp::update_power_buttons() { btn_power_on->setVisible(_switched_off || !radio_is_live()); }
