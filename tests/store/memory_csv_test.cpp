// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/memory_csv.hpp"

#include <gtest/gtest.h>

namespace {

MemoryContent simplex(std::int64_t hz, std::uint8_t mode, std::uint8_t filter, std::string name) {
    return {0, false, {hz, mode, filter}, {hz, mode, filter}, std::move(name)};
}

TEST(MemoryCsv, RoundTrip) {
    MemoryContent split = simplex(14'195'000, 0x01, 1, "DX, \"up\" 5");
    split.split = true;
    split.tx.hz = 14'200'000;
    const std::vector<MemoryChannel> channels{
        {1, simplex(7'074'000, 0x00, 2, "FT8 40")},
        {2, std::nullopt},
        {3, split},
        {CHANNEL_P1, simplex(1'840'000, 0x07, 3, " lead")},
    };
    const std::string text = memory_csv_text(channels);
    EXPECT_EQ(text,
              "channel,name,frequency_mhz,mode,filter,split_mhz\r\n"
              "1,FT8 40,7.074000,LSB,FIL2,\r\n"
              "2,,,,,\r\n"
              "3,\"DX, \"\"up\"\" 5\",14.195000,USB,FIL1,14.200000\r\n"
              "P1,\" lead\",1.840000,CW-R,FIL3,\r\n");
    const auto parsed = parse_memory_csv(text);
    EXPECT_EQ(parsed.bad_row, 0) << parsed.why;
    EXPECT_EQ(parsed.channels, channels);
}

TEST(MemoryCsv, ASpreadsheetsOwnSpellingIsRead) {
    const auto parsed = parse_memory_csv(
        "\xEF\xBB\xBF"
        "channel,name,frequency_mhz,mode,filter,split_mhz\n"
        " 5 ,NET,  7.1 , lsb ,fil2, \n\n"
        "P2,,,,,\n");
    ASSERT_EQ(parsed.bad_row, 0) << parsed.why;
    EXPECT_EQ(parsed.channels, (std::vector<MemoryChannel>{{5, simplex(7'100'000, 0x00, 2, "NET")},
                                                           {CHANNEL_P2, std::nullopt}}));
}

struct BadCase {
    const char* rows;  // after the header
    int bad_row;
};

class MemoryCsvBadRow : public ::testing::TestWithParam<BadCase> {};

TEST_P(MemoryCsvBadRow, NamesTheFirstAndGivesNoChannel) {
    const auto parsed =
        parse_memory_csv(std::string("channel,name,frequency_mhz,mode,filter,split_mhz\n") + GetParam().rows);
    EXPECT_EQ(parsed.bad_row, GetParam().bad_row) << GetParam().rows;
    EXPECT_FALSE(parsed.why.empty());
    EXPECT_TRUE(parsed.channels.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, MemoryCsvBadRow,
                         ::testing::Values(BadCase{"1,A,7.0,LSB,FIL1,\n0,B,7.0,LSB,FIL1,\n", 3},  // channel 0
                                           BadCase{"100,B,7.0,LSB,FIL1,\n", 2},          // P1 is spelled P1
                                           BadCase{"1,ELEVENCHARS,7.0,LSB,FIL1,\n", 2},  // name too long
                                           BadCase{"1,caf\xc3\xa9,7.0,LSB,FIL1,\n", 2},  // not plain ASCII
                                           BadCase{"1,A,seven,LSB,FIL1,\n", 2},          // no frequency
                                           BadCase{"1,A,-7.0,LSB,FIL1,\n", 2},           // negative
                                           BadCase{"1,A,,LSB,FIL1,\n", 2},               // half a channel
                                           BadCase{"1,A,7.0,DIGI,FIL1,\n", 2},           // no mode
                                           BadCase{"1,A,7.0,LSB,FIL4,\n", 2},            // no filter
                                           BadCase{"1,A,7.0,LSB,FIL1,up\n", 2},          // no split frequency
                                           BadCase{"1,A,7.0,LSB,FIL1\n", 2},             // five fields
                                           BadCase{"1,\"A,7.0,LSB,FIL1,\n", 2},          // unclosed quote
                                           BadCase{"1,A,7.0,LSB,FIL1,\n2,B,7.0,LSB,FIL1,\n1,,,,,\n",
                                                   4}));  // twice

TEST(MemoryCsv, AFileWithoutItsHeaderIsRefusedAtRowOne) {
    EXPECT_EQ(parse_memory_csv("1,A,7.0,LSB,FIL1,\n").bad_row, 1);
    EXPECT_EQ(parse_memory_csv("").bad_row, 1);
}

}  // namespace
