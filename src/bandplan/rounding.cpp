// SPDX-License-Identifier: GPL-3.0-or-later
#include "bandplan/rounding.hpp"

#include <cmath>

double round_half_even(double x) {
    if (!std::isfinite(x)) return x;
    const double lower = std::floor(x);
    const double fraction = x - lower;  // exact for every finite double
    if (fraction < 0.5) return lower;
    if (fraction > 0.5) return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}
