// SPDX-License-Identifier: GPL-3.0-or-later
#include "scope/signals.hpp"

#include <gtest/gtest.h>

namespace {

// Builds sweeps by hand over a flat floor and checks which points strongest_signals reports, with
// amplitudes counted in half decibels up from -80 dB.
TEST(Signals, TheStrongestRunsOverTheFloorAtTheirPeaks) {
    Sweep sweep;
    sweep.axis = {ScopeMode::fixed, 14'000'000, 14'047'400};  // 100 Hz a point
    sweep.amplitude.fill(40);                                 // -60 dB
    sweep.amplitude[100] = 52;                                // exactly 6 dB over: a signal
    // The 50 is 5 dB over the floor and falls short; 90 reads as -35 dB, so 25 over.
    sweep.amplitude[200] = 50, sweep.amplitude[201] = 90, sweep.amplitude[202] = 60;  // one signal, peak 201
    sweep.amplitude[300] = 70;
    sweep.amplitude[400] = 51;  // 5.5 dB over: noise
    // This is the last point, so a run still open when the sweep ends has to count.
    sweep.amplitude[474] = 100;
    const BandView view = strongest_signals(sweep, 3);
    EXPECT_DOUBLE_EQ(view.noise_floor_db, -60);
    EXPECT_EQ(view.strongest, (std::vector<Signal>{{14'047'400, 30}, {14'020'100, 25}, {14'030'000, 15}}));
    EXPECT_EQ(strongest_signals(sweep, 9).strongest.size(), 4u);
}

TEST(Signals, AFlatBandHasNone) {
    Sweep sweep;
    sweep.axis = {ScopeMode::centre, 14'049'000, 14'099'000};
    sweep.amplitude.fill(30);
    EXPECT_TRUE(strongest_signals(sweep, 3).strongest.empty());
}

}  // namespace
