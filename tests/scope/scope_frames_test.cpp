// SPDX-License-Identifier: GPL-3.0-or-later
#include "scope/scope_frames.hpp"

#include <gtest/gtest.h>

#include "support/hex.hpp"

namespace {

// Checks both directions of the scope settings: the frame builders turn a value into command
// bytes, and apply_scope_setting turns an answer's payload back into a field of ScopeSettings.
// Both directions write numbers as two decimal digits a byte. The reading half is a table of
// ReadBack rows run through one parameterised test, so a new payload needs just a new row.
TEST(ScopeFrames, CommandsInTheRadiosLayout) {
    EXPECT_EQ(bytes_to_hex(scope_display_frame(true)), "FE FE 94 E0 27 10 01 FD");
    EXPECT_EQ(bytes_to_hex(scope_output_frame(false)), "FE FE 94 E0 27 11 00 FD");
    EXPECT_EQ(bytes_to_hex(scope_mode_frame(ScopeMode::fixed)), "FE FE 94 E0 27 14 00 01 FD");
    // The half span goes out lowest digit pair first: 00 25 00 00 00 is 25 hundreds, 2'500 Hz.
    EXPECT_EQ(bytes_to_hex(scope_span_frame(2'500)), "FE FE 94 E0 27 15 00 00 25 00 00 00 FD");
    EXPECT_EQ(bytes_to_hex(scope_span_frame(500'000)), "FE FE 94 E0 27 15 00 00 00 50 00 00 FD");
    // The level counts half decibels: 21 becomes 10 50, whole decibels then hundredths, and a last
    // byte of 01 means minus.
    EXPECT_EQ(bytes_to_hex(scope_ref_level_frame(21)), "FE FE 94 E0 27 19 00 10 50 00 FD");   // +10.5 dB
    EXPECT_EQ(bytes_to_hex(scope_ref_level_frame(-1)), "FE FE 94 E0 27 19 00 00 50 01 FD");   // -0.5 dB
    // -99 would be -49.5 dB; it is held at -20 dB, the lowest level these tests read back.
    EXPECT_EQ(bytes_to_hex(scope_ref_level_frame(-99)), "FE FE 94 E0 27 19 00 20 00 01 FD");  // clamped
    EXPECT_EQ(bytes_to_hex(scope_speed_frame(ScopeSpeed::slow)), "FE FE 94 E0 27 1A 00 02 FD");
    std::vector<std::string> reads;
    for (const Bytes& read : scope_setting_reads()) reads.push_back(bytes_to_hex(read));
    EXPECT_EQ(reads, (std::vector<std::string>{"FE FE 94 E0 27 14 00 FD", "FE FE 94 E0 27 15 00 FD",
                                               "FE FE 94 E0 27 19 00 FD", "FE FE 94 E0 27 1A 00 FD"}));
}

struct ReadBack {
    const char* payload;
    ScopeSettings stored;  // nothing stored when every field is unknown
};

class ReadBacks : public ::testing::TestWithParam<ReadBack> {};

TEST_P(ReadBacks, StoreTheirSettingOrNothing) {
    ScopeSettings settings;
    // The return value must agree with what was stored: 23 kHz gives false and leaves the settings
    // as empty as they began.
    EXPECT_EQ(apply_scope_setting(settings, hex(GetParam().payload)), GetParam().stored != ScopeSettings{});
    EXPECT_EQ(settings, GetParam().stored);
}

// In the span rows 00 50 02 00 00 is 5'000 plus 20'000 Hz. The refused rows without a note have a
// value out of range, a byte too many, no value at all, or a payload that is none of the four
// settings.
INSTANTIATE_TEST_SUITE_P(Settings, ReadBacks,
                         ::testing::Values(ReadBack{"27 14 00 00", {.mode = ScopeMode::centre}},
                                           ReadBack{"27 14 00 03", {.mode = ScopeMode::scroll_fixed}},
                                           ReadBack{"27 14 00 04", {}},
                                           ReadBack{"27 14 01 00", {}},  // the sub scope: not this radio's
                                           ReadBack{"27 15 00 00 50 02 00 00", {.half_span_hz = 25'000}},
                                           ReadBack{"27 15 00 00 00 50 00 00", {.half_span_hz = 500'000}},
                                           ReadBack{"27 15 00 00 30 02 00 00", {}},  // 23 kHz: no such span
                                           ReadBack{"27 15 00 00 5A 02 00 00", {}},  // not BCD
                                           ReadBack{"27 19 00 20 00 00", {.ref_level_half_db = 40}},
                                           ReadBack{"27 19 00 20 00 01", {.ref_level_half_db = -40}},
                                           ReadBack{"27 19 00 00 50 01", {.ref_level_half_db = -1}},
                                           ReadBack{"27 19 00 20 50 00", {}},  // +20.5 dB
                                           ReadBack{"27 19 00 10 25 00", {}},  // not a half decibel
                                           ReadBack{"27 19 00 10 00 02", {}},  // no such sign
                                           ReadBack{"27 1A 00 01", {.speed = ScopeSpeed::mid}},
                                           ReadBack{"27 1A 00 03", {}}, ReadBack{"27 1A 00 01 00", {}},
                                           ReadBack{"27 14 00", {}}, ReadBack{"27 10 01", {}},
                                           ReadBack{"FB", {}}));

}  // namespace
