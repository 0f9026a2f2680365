// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/calibration.hpp"

#include <gtest/gtest.h>

namespace {
// Raw readings and what the reference daemon for this radio answers for them, read off it against a
// radio that returned each raw value.
struct Reading {
    Level level;
    int raw;
    double value;
};

class Meters : public ::testing::TestWithParam<Reading> {};

// Expected values are written to six decimals, so the tolerance is half a unit in the last one.
// ALC raw 1 is listed as 0.008333; an exact 1/120 differs from that by 3.3e-7 and passes.
TEST_P(Meters, ReadLikeTheReferenceDaemon) {
    EXPECT_NEAR(level_value(GetParam().level, GetParam().raw), GetParam().value, 5e-7);
}

// Strength comes out in whole steps: on a straight line between 120 giving 0 and 241 giving 64,
// raw 150 lies at 15.87 and is expected as 16. Past its last point the strength scale stays flat,
// so 255 reads 64 like 241, and a negative raw such as AF -4 reads 0.0 rather than below zero.
INSTANTIATE_TEST_SUITE_P(
    Scale, Meters,
    ::testing::Values(Reading{Level::strength, 0, -54}, Reading{Level::strength, 2, -53},
                      Reading{Level::strength, 48, -29}, Reading{Level::strength, 60, -24},
                      Reading{Level::strength, 120, 0}, Reading{Level::strength, 150, 16},
                      Reading{Level::strength, 241, 64}, Reading{Level::strength, 255, 64},
                      Reading{Level::swr, 0, 1.0}, Reading{Level::swr, 1, 1.010417},
                      Reading{Level::swr, 48, 1.5}, Reading{Level::swr, 100, 2.5},
                      Reading{Level::swr, 150, 3.75}, Reading{Level::swr, 255, 6.0},
                      Reading{Level::alc, 1, 0.008333}, Reading{Level::alc, 60, 0.5},
                      Reading{Level::alc, 200, 1.0}, Reading{Level::rfpower_meter, 1, 0.002381},
                      Reading{Level::rfpower_meter, 60, 0.138636}, Reading{Level::rfpower_meter, 143, 0.5},
                      Reading{Level::rfpower_meter, 200, 0.891667}, Reading{Level::rfpower_meter, 255, 1.2},
                      Reading{Level::af, 128, 0.501961}, Reading{Level::rf_power, 76, 0.298039},
                      Reading{Level::af, -4, 0.0}));

// The product with 255 is cut, not rounded: 0.5 gives 127.5 and so 127, 0.3 gives 76.5 and so 76.
// Values outside 0 to 1 are refused with nullopt, not clamped.
TEST(Levels, SetValuesRoundDownToTheRadiosStep) {
    EXPECT_EQ(level_raw_0_255(0.5), 127);
    EXPECT_EQ(level_raw_0_255(0.3), 76);
    EXPECT_EQ(level_raw_0_255(1.0), 255);
    EXPECT_EQ(level_raw_0_255(1.01), std::nullopt);
    EXPECT_EQ(level_raw_0_255(-0.01), std::nullopt);
}

struct Band {
    const char* mode;
    std::int64_t hz;
    const char* filter;
};

class Passbands : public ::testing::TestWithParam<Band> {};

TEST_P(Passbands, PickTheNearestFilter) {
    EXPECT_EQ(filter_for_passband(GetParam().mode, GetParam().hz), GetParam().filter);
}

// Width 0 is not matched by distance, which would give the narrowest filter; it picks FIL2. USB
// 2700 lies 300 Hz from both FIL1 at 3000 and FIL2 at 2400, and the tie goes to the wider one.
INSTANTIATE_TEST_SUITE_P(Filters, Passbands,
                         ::testing::Values(Band{"USB", 0, "FIL2"}, Band{"USB", 3000, "FIL1"},
                                           Band{"USB", 2700, "FIL1"}, Band{"USB", 2400, "FIL2"},
                                           Band{"USB", 100, "FIL3"}, Band{"CW", 500, "FIL2"},
                                           Band{"CW", 50000, "FIL1"}, Band{"FM", 7000, "FIL3"},
                                           Band{"AM", 6000, "FIL2"}));

TEST(Passbands, WidthOfEachFilter) {
    EXPECT_EQ(passband_hz("USB", "FIL1"), 3000);
    EXPECT_EQ(passband_hz("RTTY-R", "FIL3"), 250);
    EXPECT_EQ(passband_hz("FM", "FIL2"), 10000);
}
}  // namespace
