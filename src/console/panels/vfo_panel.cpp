// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGridLayout>

#include "civ/commands.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/widgets.hpp"

void RigMonitorApp::build_vfo_control_panel() {
    auto* grid = new QGridLayout(vfo_control_panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    btn_vfo_a = make_button(SELECT_VFO_A_TEXT, vfo_control_panel);
    btn_vfo_b = make_button(SELECT_VFO_B_TEXT, vfo_control_panel);
    btn_vfo_a->setFont(ui_font(9, true));
    btn_vfo_b->setFont(ui_font(9, true));
    const std::pair<QPushButton*, void (RigMonitorApp::*)()> buttons[] = {
        {btn_vfo_a, &RigMonitorApp::on_vfo_a},
        {btn_vfo_b, &RigMonitorApp::on_vfo_b},
        {make_button(SWAP_VFO_TEXT, vfo_control_panel), &RigMonitorApp::on_vfo_swap},
        {make_button(COPY_VFO_TEXT, vfo_control_panel), &RigMonitorApp::on_vfo_copy},
    };
    for (int column = 0; column < 4; ++column) {
        grid->addLayout(padded(buttons[column].first, {10, 10, 10, 10}, Fill::stretch), 0, column);
        grid->setColumnStretch(column, 1);
        on_click(buttons[column].first, buttons[column].second);
    }
    update_vfo_control_buttons();
}

void RigMonitorApp::update_vfo_control_buttons() {
    const auto look = [](bool active) {
        return active ? classic_button_style(HIGHLIGHT_BG, "black", HIGHLIGHT_BG, "black", Relief::sunken)
                      : classic_button_style(PLAIN_BG, "black", PLAIN_BG, "black", Relief::raised);
    };
    btn_vfo_a->setStyleSheet(look(cur.active_vfo_code == 0));
    btn_vfo_b->setStyleSheet(look(cur.active_vfo_code == 1));
}

void RigMonitorApp::on_vfo_a() { select_vfo(0); }

void RigMonitorApp::on_vfo_b() { select_vfo(1); }

void RigMonitorApp::select_vfo(int code) {
    queue(vfo_frame(code == 1 ? VfoAction::select_b : VfoAction::select_a));
    cur.active_vfo_code = code;
    update_vfo_control_buttons();
    update_live_display_from_state();
}

void RigMonitorApp::on_vfo_swap() { queue(vfo_frame(VfoAction::exchange)); }

void RigMonitorApp::on_vfo_copy() { queue(vfo_frame(VfoAction::equalize)); }
