// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/poll_frames.hpp"

#include <initializer_list>
#include <utility>

#include "civ/command_bytes.hpp"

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
            {"read_vfo_sel_freq", {CMD_VFO_FREQ, VFO_SELECTED}},
            {"read_vfo_unsel_freq", {CMD_VFO_FREQ, VFO_UNSELECTED}},
            {"read_vfo_sel_mode", {CMD_VFO_MODE, VFO_SELECTED}},
            {"read_vfo_unsel_mode", {CMD_VFO_MODE, VFO_UNSELECTED}},
            {"read_current_freq", {CMD_READ_FREQ}},
            {"read_current_mode", {CMD_READ_MODE}},
            {"read_tx", {CMD_TX_SWITCHES, TX_SWITCH_TX}},
            {"read_xfc", {CMD_TX_SWITCHES, TX_SWITCH_XFC}},
            {"read_smeter", {CMD_METER, METER_SMETER}},
            {"read_po_meter", {CMD_METER, METER_PO}},
            {"read_swr_meter", {CMD_METER, METER_SWR}},
            {"read_alc_meter", {CMD_METER, METER_ALC}},
        }),
        built({
            {"read_rf_power", {CMD_LEVEL, LEVEL_RF_POWER}},
            {"read_af_gain", {CMD_LEVEL, LEVEL_AF_GAIN}},
            {"read_mic_gain", {CMD_LEVEL, LEVEL_MIC_GAIN}},
            {"read_comp_level", {CMD_LEVEL, LEVEL_COMP}},
            {"read_monitor_level", {CMD_LEVEL, LEVEL_MONITOR}},
            {"read_comp_on", {CMD_FUNCTION, FUNC_COMP}},
            {"read_split", {CMD_SPLIT}},
            {"read_data_mode", {CMD_EXTENDED, EXT_DATA_MODE}},
            {"read_preamp", {CMD_FUNCTION, FUNC_PREAMP}},
            {"read_att", {CMD_ATTENUATOR}},
            {"read_agc", {CMD_FUNCTION, FUNC_AGC}},
            {"read_nb", {CMD_FUNCTION, FUNC_NB}},
            {"read_nb_level", {CMD_LEVEL, LEVEL_NB}},
            {"read_nr", {CMD_FUNCTION, FUNC_NR}},
            {"read_nr_level", {CMD_LEVEL, LEVEL_NR}},
            {"read_auto_notch", {CMD_FUNCTION, FUNC_AUTO_NOTCH}},
            {"read_manual_notch", {CMD_FUNCTION, FUNC_MANUAL_NOTCH}},
            {"read_rf_gain", {CMD_LEVEL, LEVEL_RF_GAIN}},
            {"read_rit_offset", {CMD_RIT, RIT_OFFSET}},
            {"read_rit", {CMD_RIT, RIT_ON}},
            {"read_delta_tx", {CMD_RIT, DELTA_TX_ON}},
            {"read_tuner", {CMD_TX_SWITCHES, TX_SWITCH_TUNER}},
            {"read_key_speed", {CMD_LEVEL, LEVEL_KEY_SPEED}},
            {"read_cw_pitch", {CMD_LEVEL, LEVEL_CW_PITCH}},
            {"read_break_in", {CMD_FUNCTION, FUNC_BREAK_IN}},
            {"read_break_in_delay", {CMD_LEVEL, LEVEL_BREAK_IN_DELAY}},
        }),
    };
    for (auto& poll : frames.fast) {
        if (poll.name == "read_current_mode") break;
        poll.turn_after = false;
    }
    return frames;
}
