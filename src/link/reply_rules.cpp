// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/reply_rules.hpp"

#include <algorithm>
#include <string>

#include "civ/bcd.hpp"
#include "civ/command_bytes.hpp"
#include "civ/keyer.hpp"
#include "civ/modes.hpp"
#include "civ/receiver.hpp"

namespace {

using Payload = std::span<const std::uint8_t>;

// Stores only a differing value; an unknown field differs from every value.
template <typename T, typename V>
bool store(std::optional<T>& field, const V& value) {
    if (field == value) return false;
    field = value;
    return true;
}

std::optional<bool> last_byte_as_switch(Payload p) {
    if (p.back() == 0x00) return false;
    if (p.back() == 0x01) return true;
    return std::nullopt;
}

bool vfo_frequency(RigState& s, Payload p) {  // rule 1
    if (p.size() < 7) return false;
    std::uint8_t selector;
    Payload digits;
    if (p[1] <= VFO_UNSELECTED) {
        selector = p[1];
        digits = p.subspan(2, 5);
    } else if (p[6] <= VFO_UNSELECTED) {
        selector = p[6];
        digits = p.subspan(1, 5);
    } else {
        return false;
    }
    const auto hz = decode_freq_bcd5_to_hz(digits);
    if (!hz) return false;
    return store(selector == 0 ? s.vfo_sel_hz : s.vfo_unsel_hz, *hz);
}

bool vfo_mode(RigState& s, Payload p) {  // rule 2
    const auto reply = decode_mode26(p);
    if (!reply || reply->selector > 1) return false;
    auto& mode = reply->selector == 0 ? s.vfo_sel_mode : s.vfo_unsel_mode;
    auto& filt = reply->selector == 0 ? s.vfo_sel_filt : s.vfo_unsel_filt;
    const bool data_changed =
        reply->data && store(reply->selector == 0 ? s.vfo_sel_data : s.vfo_unsel_data, *reply->data);
    if (mode == reply->mode && filt == reply->filter) return data_changed;
    mode = reply->mode;
    filt = reply->filter;
    return true;
}

bool data_mode(RigState& s, Payload p) {  // 1A 06 <data> <filter>
    if (p.size() < 3 || p[2] > 0x01) return false;
    return store(s.vfo_sel_data, p[2] == 0x01);
}

// BCD bytes as their digits, two a byte; none when a nibble is not a digit.
std::optional<std::string> bcd_digits(Payload bytes) {
    std::string text;
    for (const auto byte : bytes) {
        const auto value = bcd_byte_value(byte);
        if (!value) return std::nullopt;
        text += static_cast<char>('0' + *value / 10);
        text += static_cast<char>('0' + *value % 10);
    }
    return text;
}

bool starts_with(Payload p, std::span<const std::uint8_t> head) {
    return p.size() >= head.size() && std::equal(head.begin(), head.end(), p.begin());
}

bool setting(RigState& s, Payload p) {  // 1A 05 <item> <value>
    const Payload value = p.subspan(std::min<std::size_t>(p.size(), 4));
    const auto digits = bcd_digits(value);
    if (!digits || digits->empty()) return false;
    if (starts_with(p, VOX_DELAY_READ) && value.size() == 1) {
        const int tenths = std::stoi(*digits);
        return tenths <= VOX_DELAY_MAX && store(s.vox_delay_tenths, tenths);
    }
    if (starts_with(p, CLOCK_DATE_READ) && value.size() == 4) {
        return store(s.clock_date,
                     digits->substr(0, 4) + "-" + digits->substr(4, 2) + "-" + digits->substr(6, 2));
    }
    if (starts_with(p, CLOCK_TIME_READ) && value.size() == 2) {
        return store(s.clock_time, digits->substr(0, 2) + ":" + digits->substr(2, 2));
    }
    if (starts_with(p, CLOCK_UTC_OFFSET_READ) && value.size() == 3 && value[2] <= 0x01) {
        return store(s.clock_utc_offset,
                     (value[2] == 0x01 ? "-" : "+") + digits->substr(0, 2) + ":" + digits->substr(2, 2));
    }
    return false;
}

bool extended(RigState& s, Payload p) {
    if (p.size() >= 2 && p[1] == EXT_DATA_MODE) return data_mode(s, p);
    return setting(s, p);
}

bool active_vfo(RigState& s, Payload p) {  // rule 3
    if (p.size() < 2 || p.back() > 0x01) return false;
    return store(s.active_vfo_code, static_cast<int>(p.back()));
}

// What the radio sends unasked (transceive) when the VFO in use changes on its front panel reports the
// VFO in use and nothing else: a dial turned onto the other VFO's frequency is no exchange.

bool current_frequency(RigState& s, Payload p) {  // rule 4
    if (p.size() < 6) return false;
    const auto hz = decode_freq_bcd5_to_hz(p.subspan(1, 5));
    if (!hz || s.vfo_sel_hz == *hz) return false;
    const auto prev_sel = s.vfo_sel_hz;
    const auto prev_unsel = s.vfo_unsel_hz;
    s.vfo_sel_hz = *hz;
    if (p[0] == CMD_BROADCAST_FREQ) return true;
    // The radio exchanged its VFOs: the old selected frequency is now the unselected one.
    if (prev_unsel == *hz && prev_sel) {
        s.vfo_unsel_hz = prev_sel;
        if (s.active_vfo_code == 0 || s.active_vfo_code == 1) s.active_vfo_code = 1 - *s.active_vfo_code;
    }
    return true;
}

bool current_mode(RigState& s, Payload p) {  // rule 5
    if (p.size() < 2) return false;
    const std::string mode = mode_name_for_code(p[1]);
    const std::string filt = filter_name_for_code(p.size() >= 3 ? p[2] : 1).value_or("FIL1");
    if (s.vfo_sel_mode == mode && s.vfo_sel_filt == filt) return false;
    const auto prev_mode = s.vfo_sel_mode;
    const auto prev_filt = s.vfo_sel_filt;
    s.vfo_sel_mode = mode;
    s.vfo_sel_filt = filt;
    if (p[0] == CMD_BROADCAST_MODE) return true;
    // The radio exchanged its VFOs: the old selected mode is now the unselected one.
    if (s.vfo_unsel_mode == mode && prev_mode) {
        s.vfo_unsel_mode = prev_mode;
        s.vfo_unsel_filt = prev_filt;
    }
    return true;
}

// A choice among codes lo..hi in byte 2.
bool choice(std::optional<int>& field, Payload p, int lo, int hi) {
    if (p.size() < 3 || p[2] < lo || p[2] > hi) return false;
    return store(field, static_cast<int>(p[2]));
}

bool tx_and_xfc(RigState& s, Payload p) {  // rule 6
    if (p.size() < 2) return false;
    if (p.size() >= 3 && p[1] == TX_SWITCH_TX) return store(s.tx, p[2] == 0x01);
    if (p.size() >= 3 && p[1] == TX_SWITCH_XFC) return store(s.xfc_on, p[2] == 0x01);
    // The tuner's 00 off, 01 on, 02 tuning; a bare 1C 01 still reads as transmitting.
    if (p.size() >= 3 && p[1] == TX_SWITCH_TUNER) return choice(s.tuner, p, 0, TUNER_TUNING);
    return store(s.tx, p[1] == 0x01);
}

bool meters(RigState& s, Payload p) {  // rules 7 and 8
    if (p.size() < 3) return false;
    const int reading = *decode_meter_0_255(p.subspan(2));
    switch (p[1]) {
        case METER_SMETER:
            return store(s.smeter_0_255, reading);
        case METER_PO:
            return store(s.po_meter_0_255, reading);
        case METER_SWR:
            return store(s.swr_meter_0_255, reading);
        case METER_ALC:
            return store(s.alc_meter_0_255, reading);
        default:
            return false;
    }
}

bool levels(RigState& s, Payload p) {  // rule 9
    if (p.size() < 4) return false;
    const auto level = decode_level_bcd2_to_0_255(p.subspan(2, 2));
    if (!level) return false;
    switch (p[1]) {
        case LEVEL_AF_GAIN:
            return store(s.af_gain_0_255, *level);
        case LEVEL_RF_POWER:
            return store(s.rf_power_0_255, *level);
        case LEVEL_MIC_GAIN:
            return store(s.mic_gain_0_255, *level);
        case LEVEL_COMP:
            return store(s.comp_level_0_255, *level);
        case LEVEL_MONITOR:
            return store(s.monitor_level_0_255, *level);
        case LEVEL_RF_GAIN:
            return store(s.rf_gain_0_255, *level);
        case LEVEL_NR:
            return store(s.nr_level_0_255, *level);
        case LEVEL_NB:
            return store(s.nb_level_0_255, *level);
        case LEVEL_KEY_SPEED:
            return store(s.key_speed_0_255, *level);
        case LEVEL_CW_PITCH:
            return store(s.cw_pitch_0_255, *level);
        case LEVEL_BREAK_IN_DELAY:
            return store(s.break_in_delay_0_255, *level);
        case LEVEL_SQUELCH:
            return store(s.squelch_0_255, *level);
        case LEVEL_VOX_GAIN:
            return store(s.vox_gain_0_255, *level);
        case LEVEL_ANTI_VOX:
            return store(s.anti_vox_0_255, *level);
        default:
            return false;
    }
}

bool switch_field(std::optional<bool>& field, Payload p, std::size_t min_size) {  // rules 10 and 11
    if (p.size() < min_size) return false;
    const auto on = last_byte_as_switch(p);
    return on && store(field, *on);
}

bool functions(RigState& s, Payload p) {  // rule 10: 16 <function> <switch or choice>
    if (p.size() < 2) return false;
    switch (p[1]) {
        case FUNC_PREAMP:
            return choice(s.preamp, p, 0, 2);
        case FUNC_AGC:
            return choice(s.agc, p, 1, 3);
        case FUNC_NB:
            return switch_field(s.nb_on, p, 3);
        case FUNC_NR:
            return switch_field(s.nr_on, p, 3);
        case FUNC_AUTO_NOTCH:
            return switch_field(s.auto_notch_on, p, 3);
        case FUNC_COMP:
            return switch_field(s.comp_on, p, 3);
        case FUNC_MANUAL_NOTCH:
            return switch_field(s.manual_notch_on, p, 3);
        case FUNC_BREAK_IN:
            return choice(s.break_in, p, BREAK_IN_OFF, BREAK_IN_FULL);
        case FUNC_MONITOR:
            return switch_field(s.monitor_on, p, 3);
        case FUNC_VOX:
            return switch_field(s.vox_on, p, 3);
        case FUNC_DIAL_LOCK:
            return switch_field(s.dial_lock_on, p, 3);
        case FUNC_REPEATER_TONE:
            return switch_field(s.tone_on, p, 3);
        case FUNC_TONE_SQUELCH:
            return switch_field(s.tone_squelch_on, p, 3);
        default:
            return false;
    }
}

bool attenuator(RigState& s, Payload p) {  // 11 <dB as one BCD byte>
    if (p.size() < 2) return false;
    const auto db = bcd_byte_value(p[1]);
    return db && store(s.att_db, *db);
}

bool rit(RigState& s, Payload p) {  // 21 00 <offset>, 21 01 <switch>, 21 02 <switch>
    if (p.size() < 3) return false;
    switch (p[1]) {
        case RIT_OFFSET: {
            const auto hz = decode_rit_offset(p.subspan(2));
            return hz && store(s.rit_offset_hz, *hz);
        }
        case RIT_ON:
            return switch_field(s.rit_on, p, 3);
        case DELTA_TX_ON:
            return switch_field(s.delta_tx_on, p, 3);
        default:
            return false;
    }
}

}  // namespace

bool apply_civ_reply(RigState& state, std::span<const std::uint8_t> payload) {
    if (payload.empty()) return false;
    switch (payload[0]) {
        case CMD_VFO_FREQ:
            return vfo_frequency(state, payload);
        case CMD_VFO_MODE:
            return vfo_mode(state, payload);
        case CMD_VFO:
            return active_vfo(state, payload);
        case CMD_READ_FREQ:
        case CMD_BROADCAST_FREQ:
            return current_frequency(state, payload);
        case CMD_READ_MODE:
        case CMD_BROADCAST_MODE:
            return current_mode(state, payload);
        case CMD_TX_SWITCHES:
            return tx_and_xfc(state, payload);
        case CMD_METER:
            return meters(state, payload);
        case CMD_LEVEL:
            return levels(state, payload);
        case CMD_FUNCTION:
            return functions(state, payload);
        case CMD_ATTENUATOR:
            return attenuator(state, payload);
        case CMD_RIT:
            return rit(state, payload);
        case CMD_EXTENDED:
            return extended(state, payload);
        case CMD_SPLIT:
            return switch_field(state.split_on, payload, 2);
        default:
            return false;
    }
}
