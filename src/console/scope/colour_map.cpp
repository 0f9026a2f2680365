// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/scope/colour_map.hpp"

#include <algorithm>
#include <cmath>

namespace {
// The "viridis" map, fitted by a polynomial of degree six per channel (public domain).
constexpr double FIT[3][7] = {
    {0.2777273272234177, 0.1050930431085774, -0.3308618287255563, -4.634230498983486, 6.228269936347081,
     4.776384997670288, -5.435455855934631},
    {0.005407344544966578, 1.404613529898575, 0.214847559468213, -5.799100973351585, 14.17993336680509,
     -13.74514537774601, 4.645852612178535},
    {0.3340998053353061, 1.384590162594685, 0.09509516302823659, -19.33244095627987, 56.69055260068105,
     -65.35303263337234, 26.3124352495832},
};

int channel(const double (&fit)[7], double t) {
    double value = 0;
    for (int i = 6; i >= 0; --i) value = value * t + fit[i];
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

ColourTable build() {
    ColourTable table{};
    for (int a = 0; a <= AMPLITUDE_TOP; ++a) {
        const double t = static_cast<double>(a) / AMPLITUDE_TOP;
        table[static_cast<std::size_t>(a)] = qRgb(channel(FIT[0], t), channel(FIT[1], t), channel(FIT[2], t));
    }
    return table;
}
}  // namespace

const ColourTable& amplitude_colours() {
    static const ColourTable table = build();
    return table;
}
