// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct BandEdges {
    std::string_view name;
    double lower_mhz;  // both edges belong to the band
    double upper_mhz;
};

inline constexpr std::array<BandEdges, 11> BAND_EDGES_MHZ{{
    {"160m", 1.8, 2.0},
    {"80m", 3.5, 4.0},
    {"60m", 5.33, 5.4065},
    {"40m", 7.0, 7.3},
    {"30m", 10.1, 10.15},
    {"20m", 14.0, 14.35},
    {"17m", 18.068, 18.168},
    {"15m", 21.0, 21.45},
    {"12m", 24.89, 24.99},
    {"10m", 28.0, 29.7},
    {"6m", 50.0, 54.0},
}};

struct BandPreset {
    std::string_view band;
    std::int64_t hz;
};

// The order of this table is the order of every Band combo box.
inline constexpr std::array<BandPreset, 11> BAND_PRESETS_HZ{{
    {"160m", 1900000},
    {"80m", 3900000},
    {"60m", 5357000},
    {"40m", 7238000},
    {"30m", 10120000},
    {"20m", 14200000},
    {"17m", 18130000},
    {"15m", 21300000},
    {"12m", 24950000},
    {"10m", 28400000},
    {"6m", 50125000},
}};

struct HzRange {
    std::int64_t lower;  // inclusive
    std::int64_t upper;  // inclusive
};

// 60 m has no CW segment.
inline constexpr std::array<HzRange, 10> CW_SEGMENTS_HZ{{
    {1800000, 1840000},
    {3500000, 3600000},
    {7000000, 7125000},
    {10100000, 10130000},
    {14000000, 14070000},
    {18068000, 18095000},
    {21000000, 21070000},
    {24890000, 24915000},
    {28000000, 28070000},
    {50000000, 50100000},
}};

// One row per band and quick button; a preset changes mode and filter, never the frequency.
struct QuickPreset {
    std::string_view band;
    std::string_view button;
    std::string_view mode;
    std::string_view filter;
};

inline constexpr std::array<QuickPreset, 8> QUICK_PRESETS{{
    {"40m", "FT8", "USB", "FIL1"},
    {"40m", "RTTY", "RTTY", "FIL1"},
    {"40m", "SSB", "LSB", "FIL1"},
    {"40m", "CW", "CW", "FIL2"},
    {"20m", "FT8", "USB", "FIL1"},
    {"20m", "RTTY", "RTTY", "FIL1"},
    {"20m", "SSB", "USB", "FIL1"},
    {"20m", "CW", "CW", "FIL2"},
}};

// Exact, case-sensitive name match.
std::optional<std::int64_t> band_preset_hz(std::string_view band);
std::optional<QuickPreset> quick_preset(std::string_view band, std::string_view button);

// The band name, or "OUT OF HAM BANDS".
std::string band_label(std::int64_t hz);
std::optional<std::string> band_from_hz(std::int64_t hz);

// "CW" inside a CW segment, else "LSB" below 10 MHz and "USB" from there up; for any frequency.
std::string smart_mode_for_freq(std::int64_t hz);
