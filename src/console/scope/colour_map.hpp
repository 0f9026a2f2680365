// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <array>
#include <utility>

#include "scope/sweep.hpp"

// The colour of each amplitude, bottom of the scale to top. Both maps are perceptually uniform with a
// lightness that rises steadily, so colour-blind operators read them as well as anyone, and in grey they
// still read as a scale: "viridis" from dark blue through green to yellow, and "inferno", of higher
// contrast, from black through purple and red to pale yellow.
enum class ColourMap : int { viridis, inferno };
inline constexpr const char* COLOUR_MAP_NAMES[] = {"Viridis", "Inferno"};  // by ColourMap

using ColourTable = std::array<QRgb, AMPLITUDE_TOP + 1>;
const ColourTable& amplitude_colours(ColourMap map);

// The map spread over the amplitudes low..high only (low < high): those below take its first colour,
// those above its last.
ColourTable spread_colours(ColourMap map, int low, int high);

// The waterfall's contrast: the range of levels its map spans, at the top of the scale; Auto spans
// AUTO_RANGE_DB from just under the noise floor, following it.
inline constexpr const char* WATERFALL_CONTRAST_NAMES[] = {"Auto", "80 dB", "60 dB", "40 dB", "20 dB"};
inline constexpr int WATERFALL_RANGES_DB[] = {0, 80, 60, 40, 20};  // by name; 0 for Auto
inline constexpr int AUTO_RANGE_DB = 40;
inline constexpr double AUTO_BELOW_FLOOR_DB = 3;
// The amplitudes low..high the map spans for a range (0: Auto) over a noise floor (dB under the
// reference level).
std::pair<int, int> waterfall_levels(int range_db, double noise_floor_db);
