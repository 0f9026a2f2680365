// SPDX-License-Identifier: GPL-3.0-or-later
#include "scope/scope_frames.hpp"

#include <algorithm>

#include "civ/bcd.hpp"
#include "civ/bcd_byte.hpp"

namespace {
constexpr int HUNDREDTHS_PER_HALF_DB = 50;
constexpr std::uint8_t SIGN_PLUS = 0x00;
constexpr std::uint8_t SIGN_MINUS = 0x01;
constexpr std::size_t HEADER_DIVISION = 1;

template <typename T>
bool store(std::optional<T>& field, const std::optional<T>& value) {
    if (value) field = value;
    return value.has_value();
}

Bytes frame(std::initializer_list<std::uint8_t> payload) { return build_civ(Bytes(payload)); }

template <typename Enum>
std::optional<Enum> enum_code(std::uint8_t code, Enum last) {
    if (code > static_cast<std::uint8_t>(last)) return std::nullopt;
    return static_cast<Enum>(code);
}

// 2-byte BCD, most significant first, hundredths of a decibel, then the sign byte.
std::optional<int> decode_ref_level(std::span<const std::uint8_t> data) {
    const auto high = bcd_byte_value(data[0]), low = bcd_byte_value(data[1]);
    if (!high || !low || (data[2] != SIGN_PLUS && data[2] != SIGN_MINUS)) return std::nullopt;
    const int hundredths = *high * 100 + *low;
    if (hundredths % HUNDREDTHS_PER_HALF_DB != 0) return std::nullopt;
    const int half_db = (data[2] == SIGN_MINUS ? -1 : 1) * hundredths / HUNDREDTHS_PER_HALF_DB;
    if (half_db < REF_LEVEL_MIN_HALF_DB || half_db > REF_LEVEL_MAX_HALF_DB) return std::nullopt;
    return half_db;
}

bool is_scope_span(std::int64_t half_span_hz) {
    return std::ranges::find(SCOPE_HALF_SPANS_HZ, half_span_hz) != std::end(SCOPE_HALF_SPANS_HZ);
}

Bytes with_freq(Bytes head, std::int64_t hz) {
    const auto bcd = encode_frequency_to_bcd5(hz);
    head.insert(head.end(), bcd.begin(), bcd.end());
    return head;
}

Bytes division_head(int division) {
    return {SCOPE_CMD, SCOPE_WAVEFORM, MAIN_SCOPE, bcd_byte(division), bcd_byte(LAST_DIVISION)};
}
}  // namespace

Bytes scope_display_frame(bool on) {
    return frame({SCOPE_CMD, SCOPE_DISPLAY, on ? std::uint8_t{1} : std::uint8_t{0}});
}

Bytes scope_output_frame(bool on) {
    return frame({SCOPE_CMD, SCOPE_OUTPUT, on ? std::uint8_t{1} : std::uint8_t{0}});
}

Bytes scope_mode_frame(ScopeMode mode) {
    return frame({SCOPE_CMD, SCOPE_MODE, MAIN_SCOPE, static_cast<std::uint8_t>(mode)});
}

Bytes scope_span_frame(std::int64_t half_span_hz) {
    return build_civ(with_freq({SCOPE_CMD, SCOPE_SPAN, MAIN_SCOPE}, half_span_hz));
}

std::array<std::uint8_t, 3> encode_ref_level(int half_db) {
    const int clamped = std::clamp(half_db, REF_LEVEL_MIN_HALF_DB, REF_LEVEL_MAX_HALF_DB);
    const int hundredths = (clamped < 0 ? -clamped : clamped) * HUNDREDTHS_PER_HALF_DB;
    return {bcd_byte(hundredths / 100), bcd_byte(hundredths % 100), clamped < 0 ? SIGN_MINUS : SIGN_PLUS};
}

Bytes scope_ref_level_frame(int half_db) {
    const auto level = encode_ref_level(half_db);
    return frame({SCOPE_CMD, SCOPE_REF_LEVEL, MAIN_SCOPE, level[0], level[1], level[2]});
}

Bytes scope_speed_frame(ScopeSpeed speed) {
    return frame({SCOPE_CMD, SCOPE_SPEED, MAIN_SCOPE, static_cast<std::uint8_t>(speed)});
}

Bytes scope_read_frame(std::uint8_t setting) { return frame({SCOPE_CMD, setting, MAIN_SCOPE}); }

std::vector<Bytes> scope_setting_reads() {
    std::vector<Bytes> reads;
    for (const std::uint8_t setting : {SCOPE_MODE, SCOPE_SPAN, SCOPE_REF_LEVEL, SCOPE_SPEED})
        reads.push_back(scope_read_frame(setting));
    return reads;
}

bool apply_scope_setting(ScopeSettings& settings, std::span<const std::uint8_t> payload) {
    if (payload.size() < 4 || payload[0] != SCOPE_CMD || payload[2] != MAIN_SCOPE) return false;
    const auto data = payload.subspan(3);
    const auto one_byte = [&](auto last) {
        return data.size() == 1 ? enum_code(data[0], last) : std::nullopt;
    };
    switch (payload[1]) {
        case SCOPE_MODE:
            return store(settings.mode, one_byte(ScopeMode::scroll_fixed));
        case SCOPE_SPAN: {
            const auto hz = data.size() == 5 ? decode_freq_bcd5_to_hz(data) : std::nullopt;
            return store(settings.half_span_hz, hz && is_scope_span(*hz) ? hz : std::nullopt);
        }
        case SCOPE_REF_LEVEL:
            return store(settings.ref_level_half_db,
                         data.size() == 3 ? decode_ref_level(data) : std::nullopt);
        case SCOPE_SPEED:
            return store(settings.speed, one_byte(ScopeSpeed::slow));
        default:
            return false;
    }
}

bool is_waveform_payload(std::span<const std::uint8_t> payload) {
    return payload.size() >= 2 && payload[0] == SCOPE_CMD && payload[1] == SCOPE_WAVEFORM;
}

bool is_scope_frame(std::span<const std::uint8_t> frame) {
    const auto parsed = parse_civ_frame(frame);
    return parsed && parsed->payload[0] == SCOPE_CMD;
}

std::vector<Bytes> waveform_frames(const Sweep& sweep) {
    const SweepAxis& axis = sweep.axis;
    const bool centred = is_centred(axis.mode);
    Bytes header = division_head(HEADER_DIVISION);
    header.push_back(static_cast<std::uint8_t>(axis.mode));
    header = with_freq(std::move(header), centred ? axis.centre_hz() : axis.low_hz);
    header = with_freq(std::move(header), centred ? axis.half_span_hz() : axis.high_hz);
    header.push_back(sweep.out_of_range ? 1 : 0);
    std::vector<Bytes> frames{build_civ(header, CTRL_ADDR, RADIO_ADDR)};
    for (int division = 2; division <= LAST_DIVISION; ++division) {
        Bytes payload = division_head(division);
        const std::size_t from = (static_cast<std::size_t>(division) - 2) * DIVISION_POINTS;
        const std::size_t to = std::min(from + DIVISION_POINTS, SWEEP_POINTS);
        payload.insert(payload.end(), sweep.amplitude.begin() + static_cast<std::ptrdiff_t>(from),
                       sweep.amplitude.begin() + static_cast<std::ptrdiff_t>(to));
        frames.push_back(build_civ(payload, CTRL_ADDR, RADIO_ADDR));
    }
    return frames;
}
