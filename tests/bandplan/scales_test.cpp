// SPDX-License-Identifier: GPL-3.0-or-later
#include "bandplan/scales.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Checks the conversions between raw numbers and the text or percentages shown for them: hertz to
// megahertz text and back, meter values to S units, percent to the 0 to 255 scale and back, and
// step labels to hertz. The parameterized suites pair one input with one expected result. The
// cases gather where a result flips: rounding ties, thresholds and the ends of the integer ranges.
struct MhzCase {
    std::int64_t hz;
    const char* text;
};
class FmtMhzWhole : public ::testing::TestWithParam<MhzCase> {};
TEST_P(FmtMhzWhole, SixDecimalsAreTheHertzDigits) { EXPECT_EQ(fmt_mhz(GetParam().hz), GetParam().text); }
// The 64-bit ends have 19 digits, more than a double can hold, so whole hertz must not pass
// through floating point. The minimum also has no positive counterpart, so it cannot simply be
// negated. For -1 the sign must appear although the whole megahertz part is 0.
INSTANTIATE_TEST_SUITE_P(
    Hz, FmtMhzWhole,
    ::testing::Values(MhzCase{14200000, "14.200000"}, MhzCase{5357000, "5.357000"},
                      MhzCase{30000, "0.030000"}, MhzCase{123, "0.000123"}, MhzCase{0, "0.000000"},
                      MhzCase{9999999999, "9999.999999"}, MhzCase{-1, "-0.000001"},
                      MhzCase{-14200000, "-14.200000"},
                      MhzCase{std::numeric_limits<std::int64_t>::max(), "9223372036854.775807"},
                      MhzCase{std::numeric_limits<std::int64_t>::min(), "-9223372036854.775808"}));

TEST(FmtFreq, AddsTheUnit) {
    EXPECT_EQ(fmt_freq(7074000), "7.074000 MHz");
    EXPECT_EQ(fmt_freq(14200000), "14.200000 MHz");
}

// Holds a double where MhzCase holds whole hertz, so that fmt_mhz also gets arguments with a
// fraction.
struct FractionCase {
    double hz;
    const char* text;
};
class FmtMhzFraction : public ::testing::TestWithParam<FractionCase> {};
TEST_P(FmtMhzFraction, RoundsTheQuotientToSixDecimals) { EXPECT_EQ(fmt_mhz(GetParam().hz), GetParam().text); }
// The sixth decimal is one hertz, so 7074000.6 goes up to 7.074001. A negative value that rounds
// to zero keeps its sign, as -0.4 shows.
INSTANTIATE_TEST_SUITE_P(
    Hz, FmtMhzFraction,
    ::testing::Values(FractionCase{14200000.0, "14.200000"}, FractionCase{7074000.4, "7.074000"},
                      FractionCase{7074000.6, "7.074001"}, FractionCase{-2500000.7, "-2.500001"},
                      FractionCase{-0.4, "-0.000000"},
                      // 0.0078125 and 0.0234375 MHz are exact in binary: the tie goes to the even digit.
                      FractionCase{7812.5, "0.007812"}, FractionCase{23437.5, "0.023438"},
                      FractionCase{1e20, "100000000000000.000000"}));

struct HzCase {
    const char* text;
    std::optional<std::int64_t> hz;
};
class MhzTextToHz : public ::testing::TestWithParam<HzCase> {};
TEST_P(MhzTextToHz, ReadsWholeHertz) { EXPECT_EQ(mhz_text_to_hz(GetParam().text), GetParam().hz); }
// Outer blanks, exponents and a bare leading point are accepted, a decimal comma is not. 1e-400
// underflows to zero and counts as 0 Hz. 9e12 MHz is 9000000000000000000 Hz, still inside the
// 64-bit range.
INSTANTIATE_TEST_SUITE_P(Texts, MhzTextToHz,
                         ::testing::Values(HzCase{"14.2", 14200000}, HzCase{"14.200000", 14200000},
                                           HzCase{" 7.0745 ", 7074500}, HzCase{"0.03", 30000},
                                           HzCase{"1e1", 10000000}, HzCase{".5", 500000},
                                           HzCase{"-1", -1000000}, HzCase{"0", 0}, HzCase{"-0", 0},
                                           HzCase{"1e-400", 0}, HzCase{"9e12", 9000000000000000000},
                                           HzCase{"abc", std::nullopt}, HzCase{"", std::nullopt},
                                           HzCase{"14,2", std::nullopt}, HzCase{"nan", std::nullopt}));

// The product of a seventh decimal 5 lands on half a hertz and goes to the even neighbour.
INSTANTIATE_TEST_SUITE_P(HalfHertz, MhzTextToHz,
                         ::testing::Values(HzCase{"14.0000005", 14000000}, HzCase{"14.0000015", 14000002},
                                           HzCase{"14.0000025", 14000002}, HzCase{"-0.0000005", 0},
                                           HzCase{"-0.0000015", -2}));

// Finite products beyond std::int64_t have no whole-hertz value either.
INSTANTIATE_TEST_SUITE_P(TooLarge, MhzTextToHz,
                         ::testing::Values(HzCase{"1e13", std::nullopt}, HzCase{"-1e13", std::nullopt},
                                           HzCase{"1e300", std::nullopt}, HzCase{"1e303", std::nullopt},
                                           HzCase{"-1e400", std::nullopt}));

TEST(MhzToHz, EndsOfTheInt64Range) {
    // The range is lopsided: -2^63 is a valid value while +2^63 is not, so the same digits give a
    // result here and none with a positive sign.
    EXPECT_EQ(mhz_to_hz(-9223372036854.775808), std::numeric_limits<std::int64_t>::min());
    // The largest megahertz double that still fits. Doubles of this size lie 1/512 MHz apart,
    // about 1953 Hz, and the product of the next one already rounds to 2^63. The result is 2^63 -
    // 2048 because products this large move in steps of 1024.
    EXPECT_EQ(mhz_to_hz(9223372036854.7734375), 9223372036854773760);
    EXPECT_EQ(mhz_to_hz(9223372036854.775808), std::nullopt);  // the product rounds to 2^63
    EXPECT_EQ(mhz_to_hz(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

// The published ranges of every S unit up to S9, as first raw value of each unit.
TEST(SUnits, RangesUpToS9) {
    // The index is the S unit: S4 runs from 50 to 64, and S5 begins at 65.
    const std::vector<int> first_raw_of_unit{0, 8, 22, 36, 50, 65, 79, 93, 107, 121};
    for (int raw = 0; raw <= SMETER_S9_THRESHOLD; ++raw) {
        // Climbs to the last unit that starts at or below raw. The bound is tested before the
        // lookup, so the index stays inside the list when raw is 121 or more.
        int unit = 0;
        while (unit + 1 < 10 && first_raw_of_unit[unit + 1] <= raw) ++unit;
        EXPECT_EQ(smeter_to_s_units(raw), "S" + std::to_string(unit)) << raw;
    }
}

struct SCase {
    int raw;
    const char* text;
};
class SUnits : public ::testing::TestWithParam<SCase> {};
TEST_P(SUnits, ReadsLikeTheMeter) { EXPECT_EQ(smeter_to_s_units(GetParam().raw), GetParam().text); }
// Above S9 the decibels are rounded, so neighbours can share a text: 130 and 131 both read S9+1,
// and 129 already has a plus though it adds 0. Full scale is reached at 254. Values outside 0 to
// 255 read as the nearer end, even the smallest int.
INSTANTIATE_TEST_SUITE_P(Scale, SUnits,
                         ::testing::Values(SCase{64, "S4"}, SCase{65, "S5"}, SCase{128, "S9"},
                                           SCase{129, "S9+0"}, SCase{130, "S9+1"}, SCase{131, "S9+1"},
                                           SCase{132, "S9+2"}, SCase{252, "S9+59"}, SCase{254, "S9+60"},
                                           SCase{255, "S9+60"}, SCase{-5, "S0"}, SCase{300, "S9+60"},
                                           SCase{std::numeric_limits<int>::min(), "S0"}));

struct PctCase {
    int pct;
    int raw;
};
class PctTo0255 : public ::testing::TestWithParam<PctCase> {};
TEST_P(PctTo0255, ClampsAndRoundsHalfToEven) { EXPECT_EQ(pct_to_0_255(GetParam().pct), GetParam().raw); }
// Ten percent is 25.5 and goes to 26, 30 percent is 76.5 and goes down to the even 76, 50 percent
// is 127.5 and goes to 128.
INSTANTIATE_TEST_SUITE_P(Percent, PctTo0255,
                         ::testing::Values(PctCase{0, 0}, PctCase{1, 3}, PctCase{10, 26}, PctCase{30, 76},
                                           PctCase{50, 128}, PctCase{70, 178}, PctCase{90, 230},
                                           PctCase{99, 252}, PctCase{100, 255}, PctCase{150, 255},
                                           PctCase{-5, 0}));

// The escapes spell the dash as UTF-8 bytes, so the expected text does not depend on the encoding
// of the source.
TEST(LevelToPctStr, UnknownIsAnEmDash) { EXPECT_EQ(level_0_255_to_pct_str(std::nullopt), "\xE2\x80\x94"); }

TEST(LevelToPctStr, ClampsAndRounds) {
    // Raw 1 is 0.39 percent and shows 0, raw 2 is 0.78 percent and shows 1, and 254 is 99.6
    // percent and already shows 100.
    const std::vector<std::pair<int, const char*>> cases{
        {0, "0"},    {1, "0"},     {2, "1"},     {76, "30"},   {128, "50"},
        {178, "70"}, {254, "100"}, {255, "100"}, {300, "100"}, {-3, "0"}};
    for (const auto& [raw, text] : cases) EXPECT_EQ(level_0_255_to_pct_str(raw), text) << raw;
}

TEST(LevelToPctStr, EveryPercentSurvivesTheRoundTrip) {
    for (int pct = 0; pct <= 100; ++pct)
        EXPECT_EQ(level_0_255_to_pct_str(pct_to_0_255(pct)), std::to_string(pct));
}

TEST(TargetFreqStep, LabelsGiveTheirSteps) {
    std::vector<std::int64_t> steps;
    for (const auto label : TARGET_STEP_LABELS) steps.push_back(target_freq_step_hz(label));
    // Fixes the order of the labels as well as their steps, from coarse to fine.
    EXPECT_EQ(steps, (std::vector<std::int64_t>{1000, 100, 10}));
    // Outer white space and letter case do not matter.
    EXPECT_EQ(target_freq_step_hz("  FINE\t"), 1000);
    EXPECT_EQ(target_freq_step_hz("finer "), 100);
    // Text that is not a known label falls back to 10 Hz instead of failing. Labels match as a
    // whole, so neither a longer word nor a blank inside one is accepted.
    for (const char* other : {"", "Finest", "Fine r", "very fine", "F ine"}) {
        EXPECT_EQ(target_freq_step_hz(other), 10) << other;
    }
}

}  // namespace
