// SPDX-License-Identifier: GPL-3.0-or-later
#include "civ/bcd.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/hex.hpp"

namespace {

// Checks packed decimal bytes against numbers in both directions. Frequencies use five bytes with
// the lowest digit pair first, levels two bytes with the highest pair first. The decoders give no
// value for short input, a half-byte above 9 or a level above 255, and they ignore bytes past the
// ones they need. The level encoder clamps, while the frequency encoder throws on a negative
// value.
TEST(FrequencyBcd, Decodes) {
    // Read from the last byte back, the pairs are 00 14 20 00 00, which is 14200000.
    EXPECT_EQ(decode_freq_bcd5_to_hz(hex("00 00 20 14 00")), 14200000);
    EXPECT_EQ(decode_freq_bcd5_to_hz(hex("00 00 20 14 00 99")), 14200000);
    EXPECT_EQ(decode_freq_bcd5_to_hz(hex("99 99 99 99 99")), 9999999999);
    EXPECT_EQ(decode_freq_bcd5_to_hz(hex("00 00 2A 14 00")), std::nullopt);
    EXPECT_EQ(decode_freq_bcd5_to_hz(hex("00 00 A0 14 00")), std::nullopt);
    EXPECT_EQ(decode_freq_bcd5_to_hz(hex("00 00 20 14")), std::nullopt);
    EXPECT_EQ(decode_bcd_pairs_to_int({}), 0);
}

struct FreqCase {
    std::int64_t hz;
    const char* bytes;
};
class FrequencyEncode : public ::testing::TestWithParam<FreqCase> {};
TEST_P(FrequencyEncode, WritesTenLowestDigits) {
    EXPECT_EQ(bytes_to_hex(encode_frequency_to_bcd5(GetParam().hz)), GetParam().bytes);
}
// Digits above the tenth are dropped without an error: 10000000000 becomes all zeros, and
// 10014200000 gives the same bytes as 14200000.
INSTANTIATE_TEST_SUITE_P(
    Hz, FrequencyEncode,
    ::testing::Values(FreqCase{14200000, "00 00 20 14 00"}, FreqCase{0, "00 00 00 00 00"},
                      FreqCase{9999999999, "99 99 99 99 99"}, FreqCase{10000000000, "00 00 00 00 00"},
                      FreqCase{10014200000, "00 00 20 14 00"}, FreqCase{1234567890, "90 78 56 34 12"}));

TEST(FrequencyEncode, RefusesNegative) {
    // Caught by hand because the message is checked as well as the type.
    try {
        encode_frequency_to_bcd5(-1);
        FAIL() << "no failure";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Frequency must be positive");
    }
}

TEST(LevelBcd, DecodesAndEncodes) {
    EXPECT_EQ(decode_level_bcd2_to_0_255(hex("01 28")), 128);
    EXPECT_EQ(decode_level_bcd2_to_0_255(hex("02 55 77")), 255);
    // In turn: just above 255, the decimal value 1000, a bad low half, a bad high half, and one
    // byte too few.
    for (const char* bad : {"02 56", "10 00", "00 0A", "A0 00", "01"}) {
        EXPECT_EQ(decode_level_bcd2_to_0_255(hex(bad)), std::nullopt) << bad;
    }
    EXPECT_EQ(bytes_to_hex(encode_level_0_255_to_bcd2(128)), "01 28");
    EXPECT_EQ(bytes_to_hex(encode_level_0_255_to_bcd2(300)), "02 55");
    EXPECT_EQ(bytes_to_hex(encode_level_0_255_to_bcd2(-5)), "00 00");
    EXPECT_EQ(bytes_to_hex(encode_level_0_255_to_bcd2(9)), "00 09");
}

TEST(Meter, BcdFirstElseLastByte) {
    EXPECT_EQ(decode_meter_0_255(hex("01 28")), 128);
    // 0A is not decimal, so the last byte is taken as plain binary, here 40.
    EXPECT_EQ(decode_meter_0_255(hex("0A 28")), 0x28);
    EXPECT_EQ(decode_meter_0_255(hex("7F")), 127);
    // 00 12 is valid decimal and wins, so the last byte 34 is not looked at.
    EXPECT_EQ(decode_meter_0_255(hex("00 12 34")), 12);
    EXPECT_EQ(decode_meter_0_255(hex("")), std::nullopt);
}

}  // namespace
