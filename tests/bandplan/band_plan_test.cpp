// SPDX-License-Identifier: GPL-3.0-or-later
#include "bandplan/band_plan.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Checks the band tables and the lookups built on them against lists written out here. BAND_ORDER
// is the shared reference: HZ_EDGES pairs with it by index, and the preset and edge tables must
// give the same names in the same order. The remaining cases pin the suggested mode at the segment
// boundaries and the quick presets by band and mode.
const std::vector<std::string> BAND_ORDER{"160m", "80m", "60m", "40m", "30m", "20m",
                                          "17m",  "15m", "12m", "10m", "6m"};

struct HzEdges {
    std::int64_t lower;
    std::int64_t upper;
};
// The band edges in hertz, in band order, written out independently of the megahertz table.
const std::vector<HzEdges> HZ_EDGES{
    {1800000, 2000000},   {3500000, 4000000},   {5330000, 5406500},   {7000000, 7300000},
    {10100000, 10150000}, {14000000, 14350000}, {18068000, 18168000}, {21000000, 21450000},
    {24890000, 24990000}, {28000000, 29700000}, {50000000, 54000000},
};

TEST(BandLookup, BothEdgesBelongToTheBandAndTheNextHertzDoesNot) {
    // Fatal, because the loop uses one index for both lists and would read past the end of
    // BAND_ORDER if it were shorter.
    ASSERT_EQ(HZ_EDGES.size(), BAND_ORDER.size());
    for (std::size_t i = 0; i < HZ_EDGES.size(); ++i) {
        const auto [lower, upper] = HZ_EDGES[i];
        EXPECT_EQ(band_from_hz(lower), BAND_ORDER[i]) << lower;
        EXPECT_EQ(band_from_hz(upper), BAND_ORDER[i]) << upper;
        // One hertz outside must be no band at all, so 1799999 and 2000001 both give none; this
        // also shows that no two bands touch.
        EXPECT_EQ(band_from_hz(lower - 1), std::nullopt) << lower - 1;
        EXPECT_EQ(band_from_hz(upper + 1), std::nullopt) << upper + 1;
    }
}

TEST(BandLookup, LabelNamesTheBandOrSaysOutOfBands) {
    EXPECT_EQ(band_label(14074000), "20m");
    EXPECT_EQ(band_label(2000000), "160m");
    // One hertz above 160m, zero, a negated 20m frequency and both ends of the 64-bit range: the
    // sign must count and no value may wrap into a band.
    for (const std::int64_t hz :
         {std::int64_t{2000001}, std::int64_t{0}, std::int64_t{-14200000},
          std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        EXPECT_EQ(band_label(hz), "OUT OF HAM BANDS") << hz;
        EXPECT_EQ(band_from_hz(hz), std::nullopt) << hz;
    }
}

TEST(BandPresets, KeepBandOrderAndLieInTheirOwnBand) {
    std::vector<std::string> preset_names;
    std::vector<std::string> edge_names;
    for (const auto& preset : BAND_PRESETS_HZ) {
        preset_names.emplace_back(preset.band);
        // Compared with the row's own name, so frequencies swapped between two rows fail although
        // each lies in some band.
        EXPECT_EQ(band_from_hz(preset.hz), preset.band);
    }
    for (const auto& row : BAND_EDGES_MHZ) edge_names.emplace_back(row.name);
    // Comparing whole lists catches a missing, extra or reordered row.
    EXPECT_EQ(preset_names, BAND_ORDER);
    EXPECT_EQ(edge_names, BAND_ORDER);
}

TEST(BandPresets, LookUpByExactName) {
    EXPECT_EQ(band_preset_hz("160m"), 1900000);
    EXPECT_EQ(band_preset_hz("60m"), 5357000);
    EXPECT_EQ(band_preset_hz("6m"), 50125000);
    // The name is neither trimmed nor folded to one case.
    for (const char* other : {"20M", " 20m", "2m", ""})
        EXPECT_EQ(band_preset_hz(other), std::nullopt) << other;
}

struct ModeCase {
    std::int64_t hz;
    const char* mode;
};
class SmartMode : public ::testing::TestWithParam<ModeCase> {};
// CW holds up to and including a segment's upper edge; outside the segments 10 MHz divides LSB
// from USB. So 7125000 gives CW, 7125001 LSB and 10000000 USB.
TEST_P(SmartMode, SuggestsCwInSegmentsElseSidebandBySide) {
    EXPECT_EQ(smart_mode_for_freq(GetParam().hz), GetParam().mode);
}
// Pairs one hertz apart fix each boundary. Frequencies outside the bands, such as 9999999 and
// 60000000, still get a sideband, and zero and negative ones fall on the LSB side.
INSTANTIATE_TEST_SUITE_P(
    Hz, SmartMode,
    ::testing::Values(ModeCase{1800000, "CW"}, ModeCase{1840000, "CW"}, ModeCase{1840001, "LSB"},
                      ModeCase{5357000, "LSB"}, ModeCase{7125000, "CW"}, ModeCase{7125001, "LSB"},
                      ModeCase{9999999, "LSB"}, ModeCase{10000000, "USB"}, ModeCase{10099999, "USB"},
                      ModeCase{10130000, "CW"}, ModeCase{10130001, "USB"}, ModeCase{14070000, "CW"},
                      ModeCase{14070001, "USB"}, ModeCase{49999999, "USB"}, ModeCase{50100000, "CW"},
                      ModeCase{60000000, "USB"}, ModeCase{0, "LSB"}, ModeCase{-3550000, "LSB"}));

TEST(QuickPresets, OnlyFortyAndTwentyMetresHaveThem) {
    const auto forty_ssb = quick_preset("40m", "SSB");
    const auto twenty_ssb = quick_preset("20m", "SSB");
    // Stops the test when either preset is absent, since the next lines dereference both.
    ASSERT_TRUE(forty_ssb && twenty_ssb);
    EXPECT_EQ(forty_ssb->mode, "LSB");
    EXPECT_EQ(twenty_ssb->mode, "USB");
    EXPECT_EQ(quick_preset("40m", "CW")->filter, "FIL2");
    EXPECT_EQ(quick_preset("20m", "RTTY")->mode, "RTTY");
    EXPECT_EQ(quick_preset("20m", "FT8")->filter, "FIL1");

    // The band and the mode must both match exactly, so lower-case "ft8" finds nothing even on a
    // band that has FT8.
    EXPECT_FALSE(quick_preset("80m", "FT8"));
    EXPECT_FALSE(quick_preset("20m", "AM"));
    EXPECT_FALSE(quick_preset("20m", "ft8"));
    EXPECT_FALSE(quick_preset("", ""));
}

}  // namespace
