// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigsim/sim_scope.hpp"

#include <algorithm>
#include <cmath>

#include "civ/bcd.hpp"
#include "rigsim/answer_codes.hpp"
#include "rigsim/sim_radio.hpp"

namespace {
// The FT8 dial frequencies of the bands the radio covers.
constexpr std::int64_t FT8_HZ[] = {1'840'000,  3'573'000,  7'074'000,  10'136'000, 14'074'000,
                                   18'100'000, 21'074'000, 24'915'000, 28'074'000, 50'313'000};

constexpr double NOISE_DB = -66;          // the floor, below the reference level
constexpr double NOISE_SPREAD_DB = 2.5;   // point to point
constexpr double SKIRT_DB_PER_POINT = 9;  // how fast a signal falls off beside its band
constexpr double CARRIER_WIDTH_HZ = 40;

// FT8: slots 130 Hz apart above the dial frequency; each cycle of 15 s a slot carries a signal or not,
// sending from 0.5 s to 13.1 s into the cycle.
constexpr int FT8_SLOTS = 20;
constexpr double FT8_FIRST_SLOT_HZ = 300, FT8_SLOT_HZ = 130, FT8_WIDTH_HZ = 50;
constexpr double FT8_CYCLE_S = 15, FT8_START_S = 0.5, FT8_END_S = 13.1;

// The radio's own signal while it transmits, just under the top of the scale.
constexpr double OWN_SIGNAL_DB = -3;
constexpr double VOICE_LOW_HZ = 300, VOICE_HIGH_HZ = 2700;

std::int64_t nearest_ft8(std::int64_t hz) {
    return *std::ranges::min_element(FT8_HZ, {}, [&](std::int64_t f) { return std::llabs(f - hz); });
}

// A number from 0 to 1 fixed by its arguments, so a burst keeps its level through its cycle.
double cycle_random(std::int64_t cycle, int slot) {
    std::uint64_t x =
        static_cast<std::uint64_t>(cycle) * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(slot);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    return static_cast<double>(x % 10'000) / 10'000.0;
}

// A signal occupying [low, high] seen by a point that covers `step` hertz around `hz`.
double seen_db(double hz, double step, double low, double high, double level_db) {
    const double outside = std::max({low - hz, hz - high, 0.0}) - step / 2;
    return outside <= 0 ? level_db : level_db - SKIRT_DB_PER_POINT * outside / step;
}

// The part of the spectrum a transmission in this mode fills, around the carrier.
std::pair<double, double> own_signal_band(const SimVfo& vfo) {
    const double f = static_cast<double>(vfo.hz);
    switch (vfo.mode) {
        case 0x00:  // LSB
            return {f - VOICE_HIGH_HZ, f - VOICE_LOW_HZ};
        case 0x01:  // USB
            return {f + VOICE_LOW_HZ, f + VOICE_HIGH_HZ};
        case 0x02:  // AM
        case 0x05:  // FM
            return {f - 3000, f + 3000};
        default:  // CW, RTTY
            return {f - 50, f + 50};
    }
}

template <typename Enum>
Bytes setting(Bytes head, Enum value) {
    head.push_back(static_cast<std::uint8_t>(value));
    return head;
}
}  // namespace

Bytes SimScope::answer(const Bytes& payload, const SimVfo& in_use) {
    const std::size_t size = payload.size();
    if (size < 2) return NAK;
    const std::uint8_t sub = payload[1];
    auto& s = state_;
    if (sub == SCOPE_DISPLAY || sub == SCOPE_OUTPUT) {
        bool& on = sub == SCOPE_DISPLAY ? s.display : s.output;
        if (size == 2) return {SCOPE_CMD, sub, static_cast<std::uint8_t>(on)};
        if (size != 3 || payload[2] > 1) return NAK;
        on = payload[2] == 1;
        return ACK;
    }
    if (size < 3 || payload[2] != MAIN_SCOPE) return NAK;
    const Bytes head{SCOPE_CMD, sub, MAIN_SCOPE};
    if (size == 3) {
        switch (sub) {
            case SCOPE_MODE:
                return setting(head, s.mode);
            case SCOPE_SPAN: {
                Bytes out = head;
                const auto bcd = encode_frequency_to_bcd5(s.half_span_hz);
                out.insert(out.end(), bcd.begin(), bcd.end());
                return out;
            }
            case SCOPE_REF_LEVEL: {
                Bytes out = head;
                const auto level = encode_ref_level(s.ref_level_half_db);
                out.insert(out.end(), level.begin(), level.end());
                return out;
            }
            case SCOPE_SPEED:
                return setting(head, s.speed);
            default:
                return NAK;
        }
    }
    // A setting takes exactly the layout of its read-back.
    ScopeSettings set;
    if (!apply_scope_setting(set, payload)) return NAK;
    if (set.mode) {
        // Entering a fixed mode fixes the edges around what the scope showed, on whole kilohertz.
        if (!is_centred(*set.mode) && is_centred(s.mode)) {
            s.fixed_low_hz = std::max<std::int64_t>(0, (in_use.hz - s.half_span_hz) / 1000 * 1000);
            s.fixed_high_hz = s.fixed_low_hz + 2 * s.half_span_hz;
        }
        s.mode = *set.mode;
    }
    if (set.half_span_hz) s.half_span_hz = *set.half_span_hz;
    if (set.ref_level_half_db) s.ref_level_half_db = *set.ref_level_half_db;
    if (set.speed) s.speed = *set.speed;
    return ACK;
}

std::chrono::milliseconds SimScope::sweep_interval() const {
    switch (state_.speed) {
        case ScopeSpeed::mid:
            return std::chrono::milliseconds(100);
        case ScopeSpeed::slow:
            return std::chrono::milliseconds(200);
        default:
            return std::chrono::milliseconds(0);
    }
}

SweepAxis SimScope::axis(const SimVfo& in_use) const {
    if (is_centred(state_.mode)) {
        const std::int64_t half = std::min(state_.half_span_hz, in_use.hz);
        return {state_.mode, in_use.hz - half, in_use.hz + half};
    }
    return {state_.mode, state_.fixed_low_hz, state_.fixed_high_hz};
}

double SimScope::band_level_db(double hz, double step, std::int64_t ft8_hz, double epoch_seconds) {
    double level = NOISE_DB + std::uniform_real_distribution<double>(-NOISE_SPREAD_DB, NOISE_SPREAD_DB)(rng_);
    const auto ft8 = static_cast<double>(ft8_hz);
    for (const Carrier& carrier : CARRIERS) {
        const double f = ft8 + static_cast<double>(carrier.offset_hz);
        level = std::max(
            level, seen_db(hz, step, f - CARRIER_WIDTH_HZ / 2, f + CARRIER_WIDTH_HZ / 2, carrier.level_db));
    }
    const auto cycle = static_cast<std::int64_t>(std::floor(epoch_seconds / FT8_CYCLE_S));
    const double into_cycle = epoch_seconds - static_cast<double>(cycle) * FT8_CYCLE_S;
    if (into_cycle < FT8_START_S || into_cycle > FT8_END_S) return level;
    for (int slot = 0; slot < FT8_SLOTS; ++slot) {
        if (cycle_random(cycle, slot) < 0.5) continue;  // this slot is quiet this cycle
        const double low = ft8 + FT8_FIRST_SLOT_HZ + slot * FT8_SLOT_HZ;
        const double burst_db = -52 + 20 * cycle_random(cycle, slot + FT8_SLOTS);
        level = std::max(level, seen_db(hz, step, low, low + FT8_WIDTH_HZ, burst_db));
    }
    return level;
}

Sweep SimScope::sweep(const SimVfo& in_use, bool transmitting, double epoch_seconds) {
    Sweep sweep;
    sweep.axis = axis(in_use);
    sweep.out_of_range = in_use.hz < sweep.axis.low_hz || in_use.hz > sweep.axis.high_hz;
    const double step = static_cast<double>(sweep.axis.high_hz - sweep.axis.low_hz) / (SWEEP_POINTS - 1);
    const std::int64_t ft8 = nearest_ft8(in_use.hz);
    const auto [own_low, own_high] = own_signal_band(in_use);
    const double ref_db = state_.ref_level_half_db * DB_PER_AMPLITUDE_STEP;
    for (std::size_t i = 0; i < SWEEP_POINTS; ++i) {
        const double hz = point_hz(sweep.axis, i);
        double level = band_level_db(hz, step, ft8, epoch_seconds);
        if (transmitting) level = std::max(level, seen_db(hz, step, own_low, own_high, OWN_SIGNAL_DB));
        const double amplitude = std::round((level + ref_db) / DB_PER_AMPLITUDE_STEP) + AMPLITUDE_TOP;
        sweep.amplitude[i] = static_cast<std::uint8_t>(std::clamp(amplitude, 0.0, double{AMPLITUDE_TOP}));
    }
    return sweep;
}
