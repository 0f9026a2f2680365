// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "civ/command_bytes.hpp"
#include "civ/frame.hpp"
#include "scope/sweep.hpp"

// A sweep over USB comes as divisions 1 to 11: the header, then 50 amplitudes a division, the last
// carrying what is left.
inline constexpr int LAST_DIVISION = 11;
inline constexpr std::size_t DIVISION_POINTS = 50;

// The half-spans of the centre modes, narrowest first.
inline constexpr std::int64_t SCOPE_HALF_SPANS_HZ[] = {2500,  5000,   10000,  25000,
                                                       50000, 100000, 250000, 500000};
// The reference level in half decibels, -20 dB to +20 dB.
inline constexpr int REF_LEVEL_MIN_HALF_DB = -40;
inline constexpr int REF_LEVEL_MAX_HALF_DB = 40;

// The scope's settings as the radio reports them; each unknown until read.
struct ScopeSettings {
    std::optional<ScopeMode> mode = std::nullopt;
    std::optional<std::int64_t> half_span_hz = std::nullopt;
    std::optional<int> ref_level_half_db = std::nullopt;
    std::optional<ScopeSpeed> speed = std::nullopt;
    bool operator==(const ScopeSettings&) const = default;
};

// The reference level's data bytes: hundredths of a decibel in 2-byte BCD, most significant first, then
// the sign (00 plus, 01 minus). Clamped to REF_LEVEL_MIN_HALF_DB..REF_LEVEL_MAX_HALF_DB.
std::array<std::uint8_t, 3> encode_ref_level(int half_db);

// Complete frames from the controller to the radio.
Bytes scope_display_frame(bool on);  // 27 10 0x
Bytes scope_output_frame(bool on);   // 27 11 0x
Bytes scope_mode_frame(ScopeMode mode);
// Throws std::invalid_argument for a negative half-span.
Bytes scope_span_frame(std::int64_t half_span_hz);
// Clamped to REF_LEVEL_MIN_HALF_DB..REF_LEVEL_MAX_HALF_DB.
Bytes scope_ref_level_frame(int half_db);
Bytes scope_speed_frame(ScopeSpeed speed);
// The read of one setting (SCOPE_MODE, SCOPE_SPAN, SCOPE_REF_LEVEL or SCOPE_SPEED).
Bytes scope_read_frame(std::uint8_t setting);
// The reads of the four settings, in the order mode, span, reference level, speed.
std::vector<Bytes> scope_setting_reads();

// A read-back of a setting (27 14 00 <mode>, 27 15 00 <span>, 27 19 00 <level> <sign>, 27 1A 00 <speed>)
// stored into `settings`; false, storing nothing, for any other payload or a value out of its range.
bool apply_scope_setting(ScopeSettings& settings, std::span<const std::uint8_t> payload);

bool is_waveform_payload(std::span<const std::uint8_t> payload);
// A complete frame carrying a scope command.
bool is_scope_frame(std::span<const std::uint8_t> frame);

// A sweep as the radio sends it: eleven complete frames from the radio to the controller.
std::vector<Bytes> waveform_frames(const Sweep& sweep);
