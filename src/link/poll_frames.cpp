// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/poll_frames.hpp"

#include <initializer_list>
#include <utility>

#include "civ/modes.hpp"
#include "civ/receiver.hpp"

namespace {
using Payloads = std::initializer_list<std::pair<std::string_view, Bytes>>;

std::vector<PollFrame> built(Payloads payloads) {
    std::vector<PollFrame> frames;
    for (const auto& [name, payload] : payloads) frames.push_back({name, build_civ(payload)});
    return frames;
}
}  // namespace

PollFrames build_poll_frames() {
    PollFrames frames{
        built({
            {"read_vfo_sel_freq", {0x25, 0x00}},
            {"read_vfo_unsel_freq", {0x25, 0x01}},
            {"read_vfo_sel_mode", {0x26, 0x00}},
            {"read_vfo_unsel_mode", {0x26, 0x01}},
            {"read_current_freq", {0x03}},
            {"read_current_mode", {0x04}},
            {"read_tx", {0x1C, 0x00}},
            {"read_xfc", {0x1C, 0x02}},
            {"read_smeter", {0x15, 0x02}},
            {"read_po_meter", {0x15, 0x11}},
            {"read_swr_meter", {0x15, 0x12}},
            {"read_alc_meter", {0x15, 0x13}},
        }),
        built({
            {"read_rf_power", {0x14, 0x0A}},
            {"read_af_gain", {0x14, 0x01}},
            {"read_mic_gain", {0x14, 0x0B}},
            {"read_comp_level", {0x14, 0x0E}},
            {"read_monitor_level", {0x14, 0x15}},
            {"read_comp_on", {0x16, 0x44}},
            {"read_split", {0x0F}},
            {"read_data_mode", {std::begin(DATA_MODE_READ), std::end(DATA_MODE_READ)}},
            {"read_preamp", {0x16, FUNC_PREAMP}},
            {"read_att", {CMD_ATTENUATOR}},
            {"read_agc", {0x16, FUNC_AGC}},
            {"read_nb", {0x16, FUNC_NB}},
            {"read_nb_level", {0x14, LEVEL_NB}},
            {"read_nr", {0x16, FUNC_NR}},
            {"read_nr_level", {0x14, LEVEL_NR}},
            {"read_auto_notch", {0x16, FUNC_AUTO_NOTCH}},
            {"read_manual_notch", {0x16, FUNC_MANUAL_NOTCH}},
            {"read_rf_gain", {0x14, LEVEL_RF_GAIN}},
            {"read_rit_offset", {CMD_RIT, RIT_OFFSET}},
            {"read_rit", {CMD_RIT, RIT_ON}},
            {"read_delta_tx", {CMD_RIT, DELTA_TX_ON}},
            {"read_tuner", {CMD_TX_SWITCHES, TX_SWITCH_TUNER}},
        }),
    };
    for (auto& poll : frames.fast) {
        if (poll.name == "read_current_mode") break;
        poll.turn_after = false;
    }
    return frames;
}
