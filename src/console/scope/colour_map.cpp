// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/scope/colour_map.hpp"

#include <algorithm>
#include <cmath>

namespace {
using Fit = double[3][7];

// The maps of the same names, each channel fitted by a polynomial of degree six (public domain).
constexpr Fit VIRIDIS = {
    {0.2777273272234177, 0.1050930431085774, -0.3308618287255563, -4.634230498983486, 6.228269936347081,
     4.776384997670288, -5.435455855934631},
    {0.005407344544966578, 1.404613529898575, 0.214847559468213, -5.799100973351585, 14.17993336680509,
     -13.74514537774601, 4.645852612178535},
    {0.3340998053353061, 1.384590162594685, 0.09509516302823659, -19.33244095627987, 56.69055260068105,
     -65.35303263337234, 26.3124352495832},
};
constexpr Fit INFERNO = {
    {0.0002189403691192265, 0.1065134194856116, 11.60249308247187, -41.70399613139459, 77.162935699427,
     -71.31942824499214, 25.13112622477341},
    {0.001651004631001012, 0.5639564367884091, -3.972853965665698, 17.43639888205313, -33.40235894210092,
     32.62606426397723, -12.24266895238567},
    {-0.01948089843709184, 3.932712388889277, -15.9423941062914, 44.35414519872813, -81.80730925738993,
     73.20951985803202, -23.07032500287172},
};

int channel(const double (&fit)[7], double t) {
    double value = 0;
    for (int i = 6; i >= 0; --i) value = value * t + fit[i];
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

QRgb colour_at(const Fit& fit, double t) {
    return qRgb(channel(fit[0], t), channel(fit[1], t), channel(fit[2], t));
}

ColourTable build(const Fit& fit) {
    ColourTable table{};
    for (int a = 0; a <= AMPLITUDE_TOP; ++a)
        table[static_cast<std::size_t>(a)] = colour_at(fit, static_cast<double>(a) / AMPLITUDE_TOP);
    return table;
}
}  // namespace

const ColourTable& amplitude_colours(ColourMap map) {
    static const ColourTable viridis = build(VIRIDIS);
    static const ColourTable inferno = build(INFERNO);
    return map == ColourMap::inferno ? inferno : viridis;
}

ColourTable spread_colours(ColourMap map, int low, int high) {
    const ColourTable& full = amplitude_colours(map);
    ColourTable table{};
    for (int a = 0; a <= AMPLITUDE_TOP; ++a) {
        const double t = std::clamp(static_cast<double>(a - low) / std::max(1, high - low), 0.0, 1.0);
        table[static_cast<std::size_t>(a)] = full[static_cast<std::size_t>(std::lround(t * AMPLITUDE_TOP))];
    }
    return table;
}

std::pair<int, int> waterfall_levels(int range_db, double noise_floor_db) {
    const auto steps = [](double db) { return static_cast<int>(std::lround(db / DB_PER_AMPLITUDE_STEP)); };
    if (range_db > 0) return {AMPLITUDE_TOP - steps(range_db), AMPLITUDE_TOP};
    const int low = std::clamp(AMPLITUDE_TOP + steps(noise_floor_db - AUTO_BELOW_FLOOR_DB), 0,
                               AMPLITUDE_TOP - steps(AUTO_RANGE_DB));
    return {low, low + steps(AUTO_RANGE_DB)};
}
