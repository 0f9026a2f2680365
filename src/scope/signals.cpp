// SPDX-License-Identifier: GPL-3.0-or-later
#include "scope/signals.hpp"

#include <algorithm>
#include <cmath>

namespace {
// Reduces a sweep to a noise floor and its highest peaks. The median of the amplitudes sets a
// threshold, one pass keeps the top of each run at or above it, and a sort ranks those tops before
// the first few become hertz and decibels.
double db_below_reference(int amplitude) { return (amplitude - AMPLITUDE_TOP) * DB_PER_AMPLITUDE_STEP; }
}  // namespace

BandView strongest_signals(const Sweep& sweep, std::size_t count) {
    auto sorted = sweep.amplitude;
    const auto middle = sorted.begin() + SWEEP_POINTS / 2;
    std::nth_element(sorted.begin(), middle, sorted.end());
    const int floor = *middle;
    // With a 6 dB margin at 0.5 dB per step the threshold lies 12 steps up, so a floor of 40
    // admits amplitudes from 52.
    const int threshold = floor + static_cast<int>(std::ceil(SIGNAL_MARGIN_DB / DB_PER_AMPLITUDE_STEP));

    std::vector<std::pair<int, std::size_t>> peaks;  // amplitude, point
    for (std::size_t i = 0; i < SWEEP_POINTS; ++i) {
        if (sweep.amplitude[i] < threshold) continue;
        const bool run_goes_on = i > 0 && sweep.amplitude[i - 1] >= threshold;
        // Amplitudes 60, 50, 60 against a threshold of 52 make two signals; within one run, equal
        // tops keep the earlier point.
        if (!run_goes_on)
            peaks.emplace_back(sweep.amplitude[i], i);
        else if (sweep.amplitude[i] > peaks.back().first)
            peaks.back() = {sweep.amplitude[i], i};
    }
    // Strongest first; of equal ones, the lower frequency.
    std::ranges::stable_sort(peaks, [](const auto& a, const auto& b) { return a.first > b.first; });
    BandView view{db_below_reference(floor), {}};
    for (std::size_t k = 0; k < std::min(count, peaks.size()); ++k) {
        const auto [amplitude, point] = peaks[k];
        view.strongest.push_back(
            {std::llround(point_hz(sweep.axis, point)), (amplitude - floor) * DB_PER_AMPLITUDE_STEP});
    }
    return view;
}
