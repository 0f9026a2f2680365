// SPDX-License-Identifier: GPL-3.0-or-later
#include "cw/cw_text.hpp"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

struct CheckCase {
    const char* text;
    Texts unsendable;
};
class TextCheck : public ::testing::TestWithParam<CheckCase> {};
TEST_P(TextCheck, NamesEachCharacterTheRadioCannotSendOnce) {
    EXPECT_EQ(cw_unsendable(GetParam().text), GetParam().unsendable);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, TextCheck,
    ::testing::Values(CheckCase{"CQ TEST de ab1cd/p 599 ?.-,:'()=+\"@ ^AR", {}}, CheckCase{"", {}},
                      CheckCase{"CQ! TEST!#", {"!", "#"}}, CheckCase{"TEST\tK\n", {"\t", "\n"}},
                      CheckCase{"73 \xC3\x84 \xC3\x84 \xE2\x82\xAC", {"\xC3\x84", "\xE2\x82\xAC"}},
                      CheckCase{"a_b*c;d", {"_", "*", ";"}},
                      CheckCase{"\x7F"
                                "A",
                                {"\x7F"}}));

struct SplitCase {
    const char* text;
    Texts frames;
};
class Split : public ::testing::TestWithParam<SplitCase> {};
TEST_P(Split, FramesOfThirtyAtWordBoundaries) {
    const Texts frames = cw_frames(GetParam().text);
    EXPECT_EQ(frames, GetParam().frames);
    std::string joined;
    for (const auto& frame : frames) {
        EXPECT_LE(frame.size(), CW_FRAME_MAX_CHARS);
        joined += frame;
    }
    EXPECT_EQ(joined, GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, Split,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"CQ", {"CQ"}},
                      SplitCase{"123456789012345678901234567890", {"123456789012345678901234567890"}},
                      // The blank goes with the word before it, so the word gap is sent.
                      SplitCase{"CQ CQ CQ DE AB1CD AB1CD AB1CD K", {"CQ CQ CQ DE AB1CD AB1CD AB1CD ", "K"}},
                      SplitCase{"TEST AB1CD AB1CD AB1CD AB1CD AB1CD TEST",
                                {"TEST AB1CD AB1CD AB1CD AB1CD ", "AB1CD TEST"}},
                      // A blank as the thirty-first character starts the next frame.
                      SplitCase{"123456789012345678901234567890 K", {"123456789012345678901234567890", " K"}},
                      SplitCase{"1234567890123456789012345678901234567890",
                                {"123456789012345678901234567890", "1234567890"}},
                      // Never inside a prosign.
                      SplitCase{"12345678901234567890123456789^AR", {"12345678901234567890123456789", "^AR"}},
                      SplitCase{"1234567890123456789012345678^AR", {"1234567890123456789012345678", "^AR"}},
                      SplitCase{"123456789012345678901234567^AR", {"123456789012345678901234567^AR"}}));

struct UnitCase {
    const char* text;
    int units;
};
class Paris : public ::testing::TestWithParam<UnitCase> {};
TEST_P(Paris, CountsDotUnits) { EXPECT_EQ(cw_units(GetParam().text), GetParam().units); }
INSTANTIATE_TEST_SUITE_P(Cases, Paris,
                         ::testing::Values(UnitCase{"PARIS ", 50}, UnitCase{"paris ", 50}, UnitCase{"E", 1},
                                           UnitCase{"T", 3}, UnitCase{"EE", 5}, UnitCase{"E E", 9},
                                           UnitCase{" ", 7}, UnitCase{"", 0},
                                           // A prosign's two characters are joined by one unit.
                                           UnitCase{"^EE", 3}, UnitCase{"^AR", 5 + 1 + 7},
                                           UnitCase{"E^EEE", 1 + 3 + 1 + 1 + 1 + 3 + 1}));

TEST(Macro, EachMyCallFieldTakesTheCall) {
    EXPECT_EQ(cw_expand_macro("CQ DE {MYCALL} {MYCALL} K", "AB1CD"), "CQ DE AB1CD AB1CD K");
    EXPECT_EQ(cw_expand_macro("{MYCALL}", "AB1CD"), "AB1CD");
    EXPECT_EQ(cw_expand_macro("5NN {MYCALL", "AB1CD"), "5NN {MYCALL");
    EXPECT_EQ(cw_expand_macro("{MYCALL}{MYCALL}", ""), "");
}

TEST(Paris, TwentyWordsAMinuteIsThreeSecondsAWord) {
    EXPECT_DOUBLE_EQ(cw_seconds("PARIS ", 20), 3.0);
    EXPECT_DOUBLE_EQ(cw_seconds("PARIS PARIS ", 48), 2.5);
    EXPECT_DOUBLE_EQ(cw_seconds("PARIS ", 1), 10.0);  // slower than the radio goes: its slowest
}

struct ScaleCase {
    int value, raw, back;  // back: what the raw value reads as
};
class Speed : public ::testing::TestWithParam<ScaleCase> {};
TEST_P(Speed, SpansTheRadiosSetting) {
    EXPECT_EQ(cw_wpm_to_0_255(GetParam().value), GetParam().raw);
    EXPECT_EQ(cw_0_255_to_wpm(GetParam().raw), GetParam().back);
}
INSTANTIATE_TEST_SUITE_P(Cases, Speed,
                         ::testing::Values(ScaleCase{6, 0, 6}, ScaleCase{20, 85, 20}, ScaleCase{27, 128, 27},
                                           ScaleCase{48, 255, 48}, ScaleCase{2, 0, 6},
                                           ScaleCase{60, 255, 48}));
class Pitch : public ::testing::TestWithParam<ScaleCase> {};
TEST_P(Pitch, SpansTheRadiosSetting) {
    EXPECT_EQ(cw_pitch_hz_to_0_255(GetParam().value), GetParam().raw);
    EXPECT_EQ(cw_0_255_to_pitch_hz(GetParam().raw), GetParam().back);
}
INSTANTIATE_TEST_SUITE_P(Cases, Pitch,
                         ::testing::Values(ScaleCase{300, 0, 300}, ScaleCase{600, 128, 601},
                                           ScaleCase{900, 255, 900}, ScaleCase{100, 0, 300},
                                           ScaleCase{2000, 255, 900}));

}  // namespace
