// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigsim/sim_radio.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "civ/bcd.hpp"
#include "civ/command_bytes.hpp"
#include "civ/commands.hpp"
#include "civ/keyer.hpp"
#include "civ/modes.hpp"
#include "civ/receiver.hpp"
#include "rigsim/answer_codes.hpp"

namespace {
constexpr std::uint8_t BROADCAST_ADDR = 0x00;

// Band noise on a quiet HF band, roughly S3 to S9+20 on the radio's scale.
constexpr int NOISE_MIN = 20;
constexpr int NOISE_MAX = 140;
constexpr int NOISE_STEP_MAX = 6;

constexpr int SWR_1_2 = 19;    // the radio's SWR scale reads 1.0 at 0 and 1.5 at 48
constexpr int ALC_ZONE = 120;  // top of the ALC zone on the radio's scale

Bytes with_freq(Bytes head, std::int64_t hz) {
    const auto bcd = encode_frequency_to_bcd5(std::max<std::int64_t>(hz, 0));
    head.insert(head.end(), bcd.begin(), bcd.end());
    return head;
}

Bytes with_level(Bytes head, int level) {
    const auto bcd = encode_level_0_255_to_bcd2(level);
    head.insert(head.end(), bcd.begin(), bcd.end());
    return head;
}

bool valid_mode(std::uint8_t mode, std::uint8_t filter) {
    return MODE_MAP.contains(mode) && FILTER_MAP.contains(filter);
}

// Band keys, named by the band's lowest whole MHz, and their band codes.
const std::map<int, std::uint8_t> BAND_KEYS{{1, 0x01},  {3, 0x02},  {7, 0x03},  {10, 0x04}, {14, 0x05},
                                            {18, 0x06}, {21, 0x07}, {24, 0x08}, {28, 0x09}, {50, 0x10}};

SimVfo as_vfo(const MemorySetting& setting) { return {setting.hz, setting.mode, setting.filter}; }
MemorySetting as_setting(const SimVfo& vfo) { return {vfo.hz, vfo.mode, vfo.filter}; }

// Po meter for an RF power setting: the radio's scale reads 143 at 50 W and 213 at 100 W; it never
// goes below about 2 W.
int po_meter_for(int rf_power_0_255) {
    const double watts = std::max(2.0, std::clamp(rf_power_0_255, 0, 255) * 100.0 / 255.0);
    const double meter = watts <= 50.0 ? watts * 143.0 / 50.0 : 143.0 + (watts - 50.0) * 70.0 / 50.0;
    return static_cast<int>(std::lround(meter));
}
}  // namespace

SimRadio::SimRadio(Options options) : options_(options), scope_(options.seed + 1), rng_(options.seed) {}

SimRadio::SimRadio() : SimRadio(Options{}) {}

Bytes SimRadio::receive(std::span<const std::uint8_t> bytes) {
    rolling_.insert(rolling_.end(), bytes.begin(), bytes.end());
    Bytes out;
    for (const auto& received : extract_frames(rolling_)) {
        if (log_) log_(received);
        const auto frame = without_wake_up(received);
        const auto parsed = parse_civ_frame(frame);
        // Switched off, the radio hears nothing but a power-on behind a run of preamble bytes long enough
        // to wake its port.
        const bool wakes = parsed && parsed->payload == Bytes{CMD_POWER, POWER_SWITCH_ON} &&
                           leading_preamble_bytes(received) >= POWER_ON_WAKE_UP_BYTES + 2;
        if (!state_.powered && !wakes) continue;
        if (options_.echo) out.insert(out.end(), frame.begin(), frame.end());
        if (!parsed || (parsed->dest != RADIO_ADDR && parsed->dest != BROADCAST_ADDR)) continue;
        const Bytes reply = build_civ(answer(parsed->payload), parsed->src, RADIO_ADDR);
        out.insert(out.end(), reply.begin(), reply.end());
    }
    return out;
}

Bytes SimRadio::turn_dial(std::int64_t step_hz) {
    selected().hz += step_hz;
    return broadcast(with_freq({CMD_BROADCAST_FREQ}, selected().hz));
}

Bytes SimRadio::step_mode() {
    SimVfo& vfo = selected();
    const auto next = MODE_MAP.upper_bound(vfo.mode);
    vfo.mode = next == MODE_MAP.end() ? MODE_MAP.begin()->first : next->first;
    return broadcast({CMD_BROADCAST_MODE, vfo.mode, vfo.filter});
}

Bytes SimRadio::press_ab() {
    state_.active = 1 - state_.active;
    return broadcast_vfo_in_use();
}

// Like the radio: the band left keeps where the operator was in its newest register, and the band chosen
// comes back from its own.
std::optional<Bytes> SimRadio::press_band_key(int band_mhz) {
    const auto key = BAND_KEYS.find(band_mhz);
    if (key == BAND_KEYS.end()) return std::nullopt;
    if (const auto leaving = band_stack_code_for_hz(selected().hz))
        state_.band_stacks[*leaving][0] = as_setting(selected());
    selected() = as_vfo(state_.band_stacks[key->second][0]);
    return broadcast_vfo_in_use();
}

std::optional<Bytes> SimRadio::recall_memory(int channel) {
    const auto memory = state_.channels.find(channel);
    if (memory == state_.channels.end()) return std::nullopt;
    selected() = as_vfo(memory->second.rx);
    return broadcast_vfo_in_use();
}

Bytes SimRadio::broadcast_vfo_in_use() const {
    Bytes out = broadcast(with_freq({CMD_BROADCAST_FREQ}, selected().hz));
    const Bytes mode = broadcast({CMD_BROADCAST_MODE, selected().mode, selected().filter});
    out.insert(out.end(), mode.begin(), mode.end());
    return out;
}

// Transceive: the radio tells every controller on the bus of a change made on its front panel.
Bytes SimRadio::broadcast(Bytes payload) const {
    if (!options_.transceive || !state_.powered) return {};
    return build_civ(payload, BROADCAST_ADDR, RADIO_ADDR);
}

Bytes SimRadio::answer(const Bytes& payload) {
    finish_tune_when_due();
    finish_cw_when_due();
    for (const Bytes& lacked : options_.lacks) {
        if (payload.size() >= lacked.size() && std::equal(lacked.begin(), lacked.end(), payload.begin()))
            return NAK;
    }
    const std::size_t size = payload.size();
    const auto flag = [&](std::size_t i) { return size > i ? switch_value(payload[i]) : std::nullopt; };
    auto& s = state_;
    switch (payload[0]) {
        case CMD_READ_FREQ:
            if (size == 1) return with_freq({CMD_READ_FREQ}, selected().hz);
            break;
        case CMD_READ_MODE:
            if (size == 1) return {CMD_READ_MODE, selected().mode, selected().filter};
            break;
        case CMD_SET_FREQ:
            if (size != 6) break;
            if (const auto hz = decode_freq_bcd5_to_hz(std::span(payload).subspan(1))) {
                selected().hz = *hz;
                return ACK;
            }
            break;
        case CMD_SET_MODE: {
            // Without a filter byte the radio keeps the filter in use.
            const std::uint8_t filter = size == 3 ? payload[2] : selected().filter;
            if ((size == 2 || size == 3) && valid_mode(payload[1], filter)) {
                selected().mode = payload[1];
                selected().filter = filter;
                return ACK;
            }
            break;
        }
        case CMD_VFO:
            if (size == 1) return ACK;  // "select VFO mode": the simulated radio has no memory mode
            if (size != 2) break;
            if (const auto b = flag(1)) {
                s.active = *b ? 1 : 0;
                return ACK;
            }
            if (payload[1] == VFO_EXCHANGE) {
                std::swap(s.vfo_a, s.vfo_b);
                return ACK;
            }
            if (payload[1] == VFO_EQUALIZE) {
                unselected() = selected();
                return ACK;
            }
            break;
        case CMD_SPLIT:
            if (size == 1) return {CMD_SPLIT, static_cast<std::uint8_t>(s.split)};
            if (const auto on = flag(1); on && size == 2) {
                s.split = *on;
                return ACK;
            }
            break;
        case CMD_LEVEL:
            return answer_level(payload);
        case CMD_METER:
            if (size == 2) return answer_meter(payload[1]);
            break;
        case CMD_POWER:
            if (size == 2 && payload[1] <= POWER_SWITCH_ON) {
                s.powered = payload[1] == POWER_SWITCH_ON;
                return ACK;
            }
            break;
        case CMD_TX_SWITCHES:
            return answer_tx_switch(payload);
        case CMD_SEND_CW:
            return answer_cw(payload);
        case CMD_ATTENUATOR:
            return answer_attenuator(payload);
        case CMD_RIT:
            return answer_rit(payload);
        case CMD_VFO_FREQ:
        case CMD_VFO_MODE:
            return answer_vfo(payload);
        case CMD_FUNCTION:
            return answer_function(payload);
        case CMD_EXTENDED:
            if (is_memory_payload(payload)) return answer_memory(payload);
            return answer_extended(payload);
        case SCOPE_CMD:
            return scope_.answer(payload, selected());
        default:
            break;
    }
    return NAK;
}

// 25 and 26 address a VFO by selector: 00 the one in use, 01 the other.
Bytes SimRadio::answer_vfo(const Bytes& payload) {
    const std::uint8_t cmd = payload[0];
    if (payload.size() < 2 || payload[1] > VFO_UNSELECTED) return NAK;
    const std::uint8_t sel = payload[1];
    SimVfo& vfo = sel == VFO_SELECTED ? selected() : unselected();
    if (payload.size() == 2) {
        if (cmd == CMD_VFO_FREQ) return with_freq({CMD_VFO_FREQ, sel}, vfo.hz);
        return {CMD_VFO_MODE, sel, vfo.mode, std::uint8_t{vfo.data}, vfo.filter};
    }
    if (cmd == CMD_VFO_FREQ && payload.size() == 7) {
        if (const auto hz = decode_freq_bcd5_to_hz(std::span(payload).subspan(2))) {
            vfo.hz = *hz;
            return ACK;
        }
    }
    if (cmd == CMD_VFO_MODE && payload.size() == 5 && payload[3] <= 0x01 &&
        valid_mode(payload[2], payload[4])) {
        vfo.mode = payload[2];
        vfo.data = payload[3] == 0x01;
        vfo.filter = payload[4];
        return ACK;
    }
    return NAK;
}

// 1A 05: the settings the console uses by number, the VOX delay and the clock, each read or set whole.
Bytes SimRadio::answer_setting(const Bytes& payload) {
    const auto is = [&](std::span<const std::uint8_t> read) {
        return payload.size() >= read.size() && std::equal(read.begin(), read.end(), payload.begin());
    };
    const auto digits = [](std::span<const std::uint8_t> bytes) {
        return std::ranges::all_of(bytes, [](std::uint8_t b) { return bcd_byte_value(b).has_value(); });
    };
    const auto value = std::span(payload).subspan(std::min<std::size_t>(payload.size(), 4));
    const auto read_or_set = [&](Bytes& field) -> Bytes {
        if (value.empty()) {
            Bytes answer(payload.begin(), payload.begin() + 4);
            answer.insert(answer.end(), field.begin(), field.end());
            return answer;
        }
        if (value.size() != field.size() || !digits(value)) return NAK;
        field.assign(value.begin(), value.end());
        return ACK;
    };
    if (is(CLOCK_DATE_READ)) return read_or_set(state_.clock_date);
    if (is(CLOCK_TIME_READ)) return read_or_set(state_.clock_time);
    if (is(CLOCK_UTC_OFFSET_READ)) return read_or_set(state_.clock_utc_offset);
    if (!is(VOX_DELAY_READ)) return NAK;
    if (value.empty()) {
        Bytes answer(std::begin(VOX_DELAY_READ), std::end(VOX_DELAY_READ));
        answer.push_back(bcd_byte(state_.vox_delay));
        return answer;
    }
    const auto tenths = value.size() == 1 ? bcd_byte_value(value[0]) : std::nullopt;
    if (!tenths || *tenths > VOX_DELAY_MAX) return NAK;
    state_.vox_delay = *tenths;
    return ACK;
}

// 1A 06: the data mode of the VFO in use; on, a filter byte of 00 keeps the filter.
Bytes SimRadio::answer_extended(const Bytes& payload) {
    if (payload.size() >= 4 && payload[1] == EXT_SETTING) return answer_setting(payload);
    if (payload.size() < 2 || payload[1] != EXT_DATA_MODE) return NAK;
    SimVfo& vfo = selected();
    if (payload.size() == 2) {
        return {CMD_EXTENDED, EXT_DATA_MODE, std::uint8_t{vfo.data}, vfo.data ? vfo.filter : std::uint8_t{0}};
    }
    if (payload.size() != 4 || payload[2] > 0x01) return NAK;
    const bool on = payload[2] == 0x01;
    const std::uint8_t filter = payload[3] == 0x00 ? vfo.filter : payload[3];
    if (!valid_mode(vfo.mode, filter)) return NAK;
    vfo.data = on;
    if (on) vfo.filter = filter;
    return ACK;
}

// 14 <level> reads a level, 14 <level> <BCD pair> sets it.
Bytes SimRadio::answer_level(const Bytes& payload) {
    static const std::map<std::uint8_t, int SimRadioState::*> LEVELS{
        {LEVEL_AF_GAIN, &SimRadioState::af_gain},   {LEVEL_RF_POWER, &SimRadioState::rf_power},
        {LEVEL_MIC_GAIN, &SimRadioState::mic_gain}, {LEVEL_COMP, &SimRadioState::comp_level},
        {LEVEL_NB, &SimRadioState::nb_level},       {LEVEL_MONITOR, &SimRadioState::monitor_level},
        {LEVEL_RF_GAIN, &SimRadioState::rf_gain},   {LEVEL_NR, &SimRadioState::nr_level},
        {LEVEL_SQUELCH, &SimRadioState::squelch},   {LEVEL_VOX_GAIN, &SimRadioState::vox_gain},
        {LEVEL_ANTI_VOX, &SimRadioState::anti_vox}, {LEVEL_KEY_SPEED, &SimRadioState::key_speed},
        {LEVEL_CW_PITCH, &SimRadioState::cw_pitch}, {LEVEL_BREAK_IN_DELAY, &SimRadioState::break_in_delay},
    };
    const auto found = LEVELS.find(payload.size() > 1 ? payload[1] : 0x00);
    if (found == LEVELS.end() || (payload.size() != 2 && payload.size() != 4)) return NAK;
    int& level = state_.*found->second;
    if (payload.size() == 2) return with_level({CMD_LEVEL, payload[1]}, level);
    const auto value = decode_level_bcd2_to_0_255(std::span(payload).subspan(2));
    if (!value) return NAK;
    level = *value;
    return ACK;
}

Bytes SimRadio::answer_meter(std::uint8_t sub) {
    const bool tx = state_.tx;
    int reading = 0;
    switch (sub) {
        case METER_SMETER:
            reading = tx ? 0 : next_smeter();
            break;
        case METER_PO:
            reading = tx ? std::max(1, po_meter_for(state_.rf_power) + jitter(2)) : 0;
            break;
        case METER_SWR:
            reading = tx ? SWR_1_2 + jitter(1) : 0;
            break;
        case METER_ALC:
            reading = tx ? std::max(0, state_.mic_gain * ALC_ZONE / 255 + jitter(3)) : 0;
            break;
        default:
            return NAK;
    }
    return with_level({CMD_METER, sub}, reading);
}

// A random walk that never stands still, so consecutive reads differ, kept inside band noise.
int SimRadio::next_smeter() {
    if (!options_.drift) return state_.smeter;
    const int current = std::clamp(state_.smeter, NOISE_MIN, NOISE_MAX);
    int step = std::uniform_int_distribution<int>(1, NOISE_STEP_MAX)(rng_);
    if (std::uniform_int_distribution<int>(0, 1)(rng_) == 0) step = -step;
    if (current + step < NOISE_MIN || current + step > NOISE_MAX) step = -step;
    state_.smeter = current + step;
    return state_.smeter;
}

int SimRadio::jitter(int spread) {
    if (!options_.drift) return 0;
    return std::uniform_int_distribution<int>(-spread, spread)(rng_);
}
