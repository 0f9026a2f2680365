// SPDX-License-Identifier: GPL-3.0-or-later
#include "bandplan/rounding.hpp"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

// Checks that rounding to a whole number sends ties to the even neighbour, does not depend on the
// floating-point rounding mode, and returns infinities and NaN as they are.
struct RoundCase {
    double in;
    double out;
};
class RoundHalfEven : public ::testing::TestWithParam<RoundCase> {};
TEST_P(RoundHalfEven, NearestWithTiesToEven) { EXPECT_EQ(round_half_even(GetParam().in), GetParam().out); }
// 0.49999999999999994 is the largest double below one half; adding 0.5 and taking the floor would
// wrongly give 1. 4503599627370497 is 2^52 + 1, where doubles no longer have a fraction, so it
// must come back unchanged.
INSTANTIATE_TEST_SUITE_P(Values, RoundHalfEven,
                         ::testing::Values(RoundCase{0.5, 0.0}, RoundCase{1.5, 2.0}, RoundCase{2.5, 2.0},
                                           RoundCase{76.5, 76.0}, RoundCase{-0.5, 0.0}, RoundCase{-1.5, -2.0},
                                           RoundCase{-2.5, -2.0}, RoundCase{0.49999999999999994, 0.0},
                                           RoundCase{2.5000000000000004, 3.0}, RoundCase{-7.6, -8.0},
                                           RoundCase{4503599627370497.0, 4503599627370497.0},
                                           RoundCase{1e300, 1e300}));

TEST(RoundHalfEven, IgnoresTheRoundingMode) {
    ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
    const double tie = round_half_even(2.5);
    const double below_half = round_half_even(7.4);
    // Restored before the checks, so that they and later tests run in the usual mode.
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(tie, 2.0);
    EXPECT_EQ(below_half, 7.0);
}

TEST(RoundHalfEven, PassesNonFiniteThrough) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(round_half_even(inf), inf);
    EXPECT_EQ(round_half_even(-inf), -inf);
    // NaN is unequal even to itself, so an equality check could not pass.
    EXPECT_TRUE(std::isnan(round_half_even(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
