// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <array>

#include "scope/sweep.hpp"

// The colour of each amplitude, bottom of the scale to top: a perceptually uniform map whose lightness
// rises steadily from dark blue through green to yellow, so colour-blind operators read it as well as
// anyone, and in grey it still reads as a scale.
using ColourTable = std::array<QRgb, AMPLITUDE_TOP + 1>;
const ColourTable& amplitude_colours();
