// SPDX-License-Identifier: GPL-3.0-or-later
#include "bandplan/band_plan.hpp"

#include <algorithm>

std::optional<std::int64_t> band_preset_hz(std::string_view band) {
    const auto it = std::ranges::find(BAND_PRESETS_HZ, band, &BandPreset::band);
    if (it == BAND_PRESETS_HZ.end()) return std::nullopt;
    return it->hz;
}

std::optional<QuickPreset> quick_preset(std::string_view band, std::string_view button) {
    const auto it = std::ranges::find_if(
        QUICK_PRESETS, [&](const QuickPreset& row) { return row.band == band && row.button == button; });
    if (it == QUICK_PRESETS.end()) return std::nullopt;
    return *it;
}

std::string band_label(std::int64_t hz) { return band_from_hz(hz).value_or("OUT OF HAM BANDS"); }

std::optional<std::string> band_from_hz(std::int64_t hz) {
    const double mhz = static_cast<double>(hz) / 1000000.0;
    const auto it = std::ranges::find_if(
        BAND_EDGES_MHZ, [mhz](const BandEdges& row) { return row.lower_mhz <= mhz && mhz <= row.upper_mhz; });
    if (it == BAND_EDGES_MHZ.end()) return std::nullopt;
    return std::string(it->name);
}

std::string smart_mode_for_freq(std::int64_t hz) {
    const bool in_cw_segment = std::ranges::any_of(
        CW_SEGMENTS_HZ, [hz](const HzRange& segment) { return segment.lower <= hz && hz <= segment.upper; });
    if (in_cw_segment) return "CW";
    return hz < 10000000 ? "LSB" : "USB";
}
