// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "civ/frame.hpp"

// Everything known about the radio. A copy is a snapshot that shares nothing with its source.
struct RigState {
    std::optional<std::int64_t> vfo_sel_hz;
    std::optional<std::int64_t> vfo_unsel_hz;
    std::optional<std::string> vfo_sel_mode;
    std::optional<std::string> vfo_sel_filt;
    std::optional<std::string> vfo_unsel_mode;
    std::optional<std::string> vfo_unsel_filt;
    std::optional<bool> vfo_sel_data;  // data mode (USB-D and the like) on
    std::optional<bool> vfo_unsel_data;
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
    // The receiver and the antenna tuner.
    std::optional<int> preamp;  // 0 off, 1 P.AMP1, 2 P.AMP2
    std::optional<int> att_db;
    std::optional<int> agc;  // 1 fast, 2 mid, 3 slow
    std::optional<bool> nb_on;
    std::optional<int> nb_level_0_255;
    std::optional<bool> nr_on;
    std::optional<int> nr_level_0_255;
    std::optional<bool> auto_notch_on;
    std::optional<bool> manual_notch_on;
    std::optional<int> rf_gain_0_255;
    std::optional<bool> rit_on;
    std::optional<bool> delta_tx_on;
    std::optional<int> rit_offset_hz;  // one offset serves RIT and ΔTX
    std::optional<int> tuner;          // 0 off, 1 on, 2 tuning
    // The CW keyer: speed and pitch raw 0..255 (6..48 WPM, 300..900 Hz), break-in 0 off 1 semi 2 full.
    std::optional<int> key_speed_0_255;
    std::optional<int> cw_pitch_0_255;
    std::optional<int> break_in;
    std::optional<int> break_in_delay_0_255;
    // Read only while a sharing program asks for them.
    std::optional<int> squelch_0_255, vox_gain_0_255, anti_vox_0_255;
    std::optional<int> vox_delay_tenths;  // 0..20
    std::optional<bool> vox_on, monitor_on, dial_lock_on, tone_on, tone_squelch_on;
    // The radio's clock as it reports it: "2027-01-03", "02:45", "+01:30".
    std::optional<std::string> clock_date, clock_time, clock_utc_offset;
    // The payloads of the polls that the radio answered with FA; not known in a status snapshot.
    std::optional<std::set<Bytes>> refused_polls;
    // The newest queued frame the radio had answered when it reported this (a CommandQueue ticket).
    std::uint64_t answered_through = 0;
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
