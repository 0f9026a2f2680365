// SPDX-License-Identifier: GPL-3.0-or-later
#include "civ/commands.hpp"
#include "civ/receiver.hpp"
#include "console/rig_monitor_app.hpp"

void RigMonitorApp::queue(Bytes frame) { link.cmd_q().put(std::move(frame)); }

void RigMonitorApp::queue_set_frequency_hz(std::int64_t hz) { queue(set_frequency_frame(hz)); }

void RigMonitorApp::queue_set_mode(const std::string& mode_name, const std::string& filter_name) {
    queue(set_mode_frame(mode_name, filter_name));
}

void RigMonitorApp::queue_set_level_14(std::uint8_t subcmd, int v_0_255) {
    queue(set_level_frame(subcmd, v_0_255));
}

void RigMonitorApp::queue_set_split(bool on) { queue(set_split_frame(on)); }

void RigMonitorApp::queue_set_unselected_frequency_hz(std::int64_t hz) {
    queue(set_unselected_frequency_frame(hz));
}

void RigMonitorApp::queue_set_xfc(bool on) { queue(set_xfc_frame(on)); }

void RigMonitorApp::queue_set_tx(bool on) { queue(set_tx_frame(on)); }

void RigMonitorApp::queue_power_off() { queue(power_off_frame()); }

void RigMonitorApp::queue_power_on() { queue(power_on_frame()); }

void RigMonitorApp::queue_receiver_set(std::span<const std::uint8_t> read,
                                       std::span<const std::uint8_t> data) {
    queue(set_frame(read, data));
    queue(build_civ(read));
}
