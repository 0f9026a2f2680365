// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Nearest whole number, ties to the even neighbour, independent of the floating-point rounding mode.
// Infinities and NaN come back unchanged.
double round_half_even(double x);
