// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One sweep of the radio's spectrum scope as the radio sends it: its frequency axis and 475 amplitudes.

inline constexpr std::size_t SWEEP_POINTS = 475;
// An amplitude runs from 0, the bottom of the scale, to AMPLITUDE_TOP, the reference level: 80 dB in all.
inline constexpr int AMPLITUDE_TOP = 160;
inline constexpr double DB_PER_AMPLITUDE_STEP = 0.5;

// The scope's modes, by their codes on the wire.
enum class ScopeMode : std::uint8_t {
    centre = 0x00,
    fixed = 0x01,
    scroll_centre = 0x02,
    scroll_fixed = 0x03
};
// Sweep speeds, by their codes on the wire.
enum class ScopeSpeed : std::uint8_t { fast = 0x00, mid = 0x01, slow = 0x02 };

// In the centre modes the axis is a centre and a half-span; in the others, two edges.
constexpr bool is_centred(ScopeMode mode) {
    return mode == ScopeMode::centre || mode == ScopeMode::scroll_centre;
}

struct SweepAxis {
    ScopeMode mode = ScopeMode::centre;
    std::int64_t low_hz = 0;   // the left edge
    std::int64_t high_hz = 0;  // the right edge, above low_hz
    bool operator==(const SweepAxis&) const = default;

    std::int64_t centre_hz() const { return (low_hz + high_hz) / 2; }
    std::int64_t half_span_hz() const { return (high_hz - low_hz) / 2; }
};

struct Sweep {
    SweepAxis axis;
    bool out_of_range = false;  // the radio cannot show the band it is tuned to
    std::array<std::uint8_t, SWEEP_POINTS> amplitude{};
    bool operator==(const Sweep&) const = default;
};

// The frequency of point i, the first point at the left edge and the last at the right one.
inline double point_hz(const SweepAxis& axis, std::size_t i) {
    return static_cast<double>(axis.low_hz) + static_cast<double>(axis.high_hz - axis.low_hz) *
                                                  static_cast<double>(i) /
                                                  static_cast<double>(SWEEP_POINTS - 1);
}

// A fingerprint of a sweep's axis and amplitudes (FNV-1a), so two programs can tell whether they saw
// the same sweep without exchanging it whole.
std::uint64_t sweep_fingerprint(const Sweep& sweep);
