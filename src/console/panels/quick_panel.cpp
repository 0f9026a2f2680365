// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGridLayout>
#include <QHBoxLayout>

#include "bandplan/band_plan.hpp"
#include "bandplan/text_input.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/widgets.hpp"
#include "store/event_log.hpp"

void RigMonitorApp::build_quick_panel() {
    auto* grid = new QGridLayout(quick_panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int column = 0; column < 4; ++column) {
        const std::string name = QUICK_BUTTONS[column];
        auto* button = make_button(QUICK_BUTTONS[column], quick_panel);
        connect(button, &QPushButton::clicked, this,
                [this, name] { run_handler([this, name] { on_quick(name); }); });
        grid->addLayout(padded(button, {8, 10, 8, 10}, Fill::stretch), 0, column);
        grid->setColumnStretch(column, 1);
    }
    build_band_keys(grid, 1);
}

void RigMonitorApp::on_quick(const std::string& name) {
    const auto radio_band = cur.vfo_sel_hz ? band_from_hz(*cur.vfo_sel_hz) : std::nullopt;
    const std::string band = radio_band.value_or(std::string(trim_white_space(var_set_band.get())));
    const auto preset = quick_preset(band, name);
    if (!preset) return seams.dialogs->info(QUICK_TITLE, no_preset_text(name, band));
    const std::string mode(preset->mode), filter(preset->filter);
    var_set_mode = mode;
    var_set_filter = filter;
    _target_freq_manual_hold = true;
    queue_set_mode(mode, filter);
    log_event("QUICK_MODE_ONLY", band + " " + name + " " + mode + " " + filter);
}
