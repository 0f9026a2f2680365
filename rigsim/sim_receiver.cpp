// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated radio's receiver controls and its antenna tuner.
#include <map>
#include <utility>

#include "civ/keyer.hpp"
#include "civ/modes.hpp"
#include "civ/receiver.hpp"
#include "rigsim/answer_codes.hpp"
#include "rigsim/sim_radio.hpp"

namespace {
constexpr int ATT_STEP_DB = 20;  // the radio's one attenuator

struct Choice {
    int SimRadioState::*value;
    int lowest, highest;
};

// Auto notch works in the voice modes only: the radio refuses it in CW and RTTY.
bool voice_mode(std::uint8_t mode) {
    const std::string name = mode_name_for_code(mode);
    return name == "LSB" || name == "USB" || name == "AM" || name == "FM";
}
}  // namespace

// 16 <function> reads a function's switch or choice, 16 <function> <value> sets it.
Bytes SimRadio::answer_function(const Bytes& payload) {
    static const std::map<std::uint8_t, bool SimRadioState::*> SWITCHES{
        {FUNC_COMP, &SimRadioState::comp_on},
        {FUNC_NB, &SimRadioState::nb},
        {FUNC_NR, &SimRadioState::nr},
        {FUNC_AUTO_NOTCH, &SimRadioState::auto_notch},
        {FUNC_MANUAL_NOTCH, &SimRadioState::manual_notch},
        {FUNC_MONITOR, &SimRadioState::monitor},
        {FUNC_VOX, &SimRadioState::vox},
        {FUNC_DIAL_LOCK, &SimRadioState::dial_lock},
        {FUNC_REPEATER_TONE, &SimRadioState::tone},
        {FUNC_TONE_SQUELCH, &SimRadioState::tone_squelch},
    };
    static const std::map<std::uint8_t, Choice> CHOICES{
        {FUNC_PREAMP, {&SimRadioState::preamp, 0, 2}},
        {FUNC_AGC, {&SimRadioState::agc, 1, 3}},
        {FUNC_BREAK_IN, {&SimRadioState::break_in, 0, 2}},
    };
    if (payload.size() < 2 || payload.size() > 3) return NAK;
    const std::uint8_t function = payload[1];
    const bool read = payload.size() == 2;
    if (const auto on = SWITCHES.find(function); on != SWITCHES.end()) {
        bool& value = state_.*on->second;
        if (read) return {CMD_FUNCTION, function, static_cast<std::uint8_t>(value)};
        const auto wanted = switch_value(payload[2]);
        if (!wanted || (function == FUNC_AUTO_NOTCH && !voice_mode(selected().mode))) return NAK;
        value = *wanted;
        return ACK;
    }
    const auto choice = CHOICES.find(function);
    if (choice == CHOICES.end()) return NAK;
    int& value = state_.*choice->second.value;
    if (read) return {CMD_FUNCTION, function, static_cast<std::uint8_t>(value)};
    if (payload[2] < choice->second.lowest || payload[2] > choice->second.highest) return NAK;
    value = payload[2];
    return ACK;
}

// 11 reads the attenuator, 11 <dB in BCD> sets it: 00 off, 20 on.
Bytes SimRadio::answer_attenuator(const Bytes& payload) {
    if (payload.size() == 1) return {CMD_ATTENUATOR, bcd_byte(state_.att_db)};
    const auto db = payload.size() == 2 ? bcd_byte_value(payload[1]) : std::nullopt;
    if (!db || (*db != 0 && *db != ATT_STEP_DB)) return NAK;
    state_.att_db = *db;
    return ACK;
}

// 21 00 the offset, 21 01 RIT, 21 02 ΔTX: the bare command reads, with data it sets.
Bytes SimRadio::answer_rit(const Bytes& payload) {
    if (payload.size() < 2) return NAK;
    const std::uint8_t sub = payload[1];
    if (sub == RIT_OFFSET) {
        if (payload.size() == 2) {
            const auto data = encode_rit_offset(state_.rit_offset_hz);
            return {CMD_RIT, RIT_OFFSET, data[0], data[1], data[2]};
        }
        const auto hz = payload.size() == 5 ? decode_rit_offset(std::span(payload).subspan(2)) : std::nullopt;
        if (!hz) return NAK;
        state_.rit_offset_hz = *hz;
        return ACK;
    }
    if (sub != RIT_ON && sub != DELTA_TX_ON) return NAK;
    bool& on = sub == RIT_ON ? state_.rit : state_.delta_tx;
    if (payload.size() == 2) return {CMD_RIT, sub, static_cast<std::uint8_t>(on)};
    const auto wanted = payload.size() == 3 ? switch_value(payload[2]) : std::nullopt;
    if (!wanted) return NAK;
    on = *wanted;
    return ACK;
}

// 1C 00 transmit, 1C 01 the tuner (02 starts a tune), 1C 02 XFC: the bare command reads.
Bytes SimRadio::answer_tx_switch(const Bytes& payload) {
    if (payload.size() < 2 || payload.size() > 3 || payload[1] > TX_SWITCH_XFC) return NAK;
    const std::uint8_t sub = payload[1];
    if (sub == TX_SWITCH_TUNER) {
        if (payload.size() == 2) return {CMD_TX_SWITCHES, sub, static_cast<std::uint8_t>(state_.tuner)};
        if (payload[2] == TUNER_TUNING) return start_tune() ? ACK : NAK;
        const auto on = switch_value(payload[2]);
        if (!on) return NAK;
        if (state_.tuner == TUNER_TUNING) end_tune();
        state_.tuner = *on ? 1 : 0;
        return ACK;
    }
    bool& target = sub == TX_SWITCH_TX ? state_.tx : state_.xfc;
    if (payload.size() == 2) return {CMD_TX_SWITCHES, sub, static_cast<std::uint8_t>(target)};
    const auto on = switch_value(payload[2]);
    if (!on) return NAK;
    if (sub == TX_SWITCH_TX && state_.tuner == TUNER_TUNING) end_tune();      // a keying cuts the tune short
    if (sub == TX_SWITCH_TX && !*on && !cw_text_.empty()) end_cw("CW STOP");  // so does TX OFF the keyer's
    target = *on;
    return ACK;
}

std::optional<Bytes> SimRadio::press_tune() {
    finish_tune_when_due();
    if (!start_tune()) return std::nullopt;
    return Bytes{};
}

bool SimRadio::start_tune() {
    if (state_.tx) return false;
    state_.tuner = TUNER_TUNING;
    state_.tx = true;
    tune_ends_ = std::chrono::steady_clock::now() + options_.tune_time;
    return true;
}

void SimRadio::end_tune() {
    state_.tuner = 1;
    state_.tx = false;
    tune_ends_.reset();
}

void SimRadio::finish_tune_when_due() {
    if (tune_ends_ && std::chrono::steady_clock::now() >= *tune_ends_) end_tune();
}
