// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Everything known about the radio. A copy is a snapshot that shares nothing with its source.
struct RigState {
    std::optional<std::int64_t> vfo_sel_hz;
    std::optional<std::int64_t> vfo_unsel_hz;
    std::optional<std::string> vfo_sel_mode;
    std::optional<std::string> vfo_sel_filt;
    std::optional<std::string> vfo_unsel_mode;
    std::optional<std::string> vfo_unsel_filt;
    std::optional<int> active_vfo_code;
    std::optional<bool> tx;
    std::optional<int> smeter_0_255;
    std::optional<bool> split_on;
    std::optional<bool> xfc_on;
    std::optional<int> rf_power_0_255;
    std::optional<int> af_gain_0_255;
    std::optional<int> mic_gain_0_255;
    std::optional<int> comp_level_0_255;
    std::optional<bool> comp_on;
    std::optional<int> monitor_level_0_255;
    std::optional<int> po_meter_0_255;
    std::optional<int> swr_meter_0_255;
    std::optional<int> alc_meter_0_255;
    double last_update_epoch = 0.0;
    std::string status = "Starting...";

    // A status snapshot: every radio field unknown, only the status text set.
    static RigState with_status(std::string text) {
        RigState state;
        state.status = std::move(text);
        return state;
    }

    bool operator==(const RigState&) const = default;
};
