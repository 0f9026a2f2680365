// SPDX-License-Identifier: GPL-3.0-or-later
#include "civ/radio_memory.hpp"

#include <gtest/gtest.h>

#include "support/hex.hpp"

namespace {

const MemorySetting USB_20M{14'074'000, 0x01, 1};
const MemorySetting CW_40M_TX{7'030'500, 0x03, 2, false, 0, 885, 885};
const MemorySetting FM_TONE{29'620'000, 0x05, 1, false, 1, 1000, 1318};

// 14.074000 MHz USB FIL1, data off, no tone, 88.5 Hz twice.
constexpr auto USB_20M_BYTES = "00 40 07 14 00 01 01 00 00 08 85 00 08 85";

struct ChannelCase {
    const char* what;
    MemoryChannel channel;
    std::string payload;
};

class ChannelRecords : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelRecords, WriteAndAnswerAreTheSameLayout) {
    const auto& c = GetParam();
    EXPECT_EQ(memory_write_payload(c.channel), hex(c.payload)) << c.what;
    EXPECT_EQ(parse_memory_answer(hex(c.payload)), c.channel) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelRecords,
    ::testing::Values(ChannelCase{"full channel",
                                  {1, MemoryContent{0, false, USB_20M, USB_20M, "FT8"}},
                                  std::string("1A 00 00 01 00 ") + USB_20M_BYTES + " " + USB_20M_BYTES +
                                      " 46 54 38 20 20 20 20 20 20 20"},
                      ChannelCase{"blank channel", {99, std::nullopt}, "1A 00 00 99 FF"},
                      ChannelCase{
                          "split, scan select 2, P2",
                          {CHANNEL_P2, MemoryContent{2, true, USB_20M, CW_40M_TX, "SPLIT"}},
                          std::string("1A 00 01 01 12 ") + USB_20M_BYTES +
                              " 00 05 03 07 00 03 02 00 00 08 85 00 08 85 53 50 4C 49 54 20 20 20 20 20"},
                      ChannelCase{"tone and tone squelch, a full name of symbols",
                                  {CHANNEL_P1, MemoryContent{1, false, FM_TONE, FM_TONE, " ~!{|}@/9Z"}},
                                  "1A 00 01 00 01 00 00 62 29 00 05 01 01 00 10 00 00 13 18 "
                                  "00 00 62 29 00 05 01 01 00 10 00 00 13 18 20 7E 21 7B 7C 7D 40 2F 39 5A"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(ChannelRecords, MalformedAnswersAreDropped) {
    const std::string good = std::string("1A 00 00 01 00 ") + USB_20M_BYTES + " " + USB_20M_BYTES +
                             " 46 54 38 20 20 20 20 20 20 20";
    ASSERT_TRUE(parse_memory_answer(hex(good)));
    for (const char* bad : {
             "1A 00 00 01",     // no data
             "1A 00 00 01 FE",  // not the blank code
             "1A 00 01 02 FF",  // channel 102
             "1A 00 00 00 FF",  // channel 0
             "1A 00 0A 01 FF",  // not BCD
             "1A 01 00 01 FF",  // a band stack
         }) {
        EXPECT_FALSE(parse_memory_answer(hex(bad))) << bad;
    }
    auto patched = [&](std::size_t at, std::uint8_t value) {
        auto bytes = hex(good);
        bytes[at] = value;
        return bytes;
    };
    EXPECT_FALSE(parse_memory_answer(patched(4, 0x20)));   // split byte 2
    EXPECT_FALSE(parse_memory_answer(patched(4, 0x04)));   // scan select 4
    EXPECT_FALSE(parse_memory_answer(patched(5, 0xA0)));   // frequency not BCD
    EXPECT_FALSE(parse_memory_answer(patched(10, 0x06)));  // mode 06
    EXPECT_FALSE(parse_memory_answer(patched(11, 0x04)));  // filter 4
    EXPECT_FALSE(parse_memory_answer(patched(12, 0x03)));  // tone type 3
    EXPECT_FALSE(parse_memory_answer(patched(13, 0x0A)));  // tone not BCD
    EXPECT_FALSE(parse_memory_answer(patched(33, 0x7F)));  // name with DEL
    EXPECT_FALSE(parse_memory_answer(patched(42, 0x0D)));  // name with a control code
    auto shorter = hex(good);
    shorter.pop_back();
    EXPECT_FALSE(parse_memory_answer(shorter));
    auto longer = hex(good);
    longer.push_back(0x20);
    EXPECT_FALSE(parse_memory_answer(longer));
}

TEST(ChannelRecords, ReadsNamesAndChannels) {
    EXPECT_EQ(memory_read_payload(1), hex("1A 00 00 01"));
    EXPECT_EQ(memory_read_payload(CHANNEL_P1), hex("1A 00 01 00"));
    EXPECT_EQ(channel_label(42), "42");
    EXPECT_EQ(channel_label(CHANNEL_P1), "P1");
    EXPECT_EQ(channel_label(CHANNEL_P2), "P2");
    EXPECT_TRUE(valid_memory_name("0123456789"));
    EXPECT_TRUE(valid_memory_name(""));
    EXPECT_FALSE(valid_memory_name("01234567890"));
    EXPECT_FALSE(valid_memory_name("caf\xc3\xa9"));
    EXPECT_FALSE(valid_memory_name("tab\there"));
}

TEST(BandStackRecords, EachWayRound) {
    const BandStackRegister reg{0x05, 1, USB_20M};
    const auto payload = hex(std::string("1A 01 05 01 ") + USB_20M_BYTES);
    EXPECT_EQ(band_stack_write_payload(reg), payload);
    EXPECT_EQ(parse_band_stack_answer(payload), reg);
    EXPECT_EQ(band_stack_read_payload(0x10, 3), hex("1A 01 10 03"));

    const BandStackRegister data_on{0x10, 3, {50'313'000, 0x01, 1, true, 0, 885, 885}};
    EXPECT_EQ(parse_band_stack_answer(band_stack_write_payload(data_on)), data_on);

    EXPECT_FALSE(parse_band_stack_answer(hex("1A 01 05 01")));
    EXPECT_FALSE(parse_band_stack_answer(hex(std::string("1A 01 05 04 ") + USB_20M_BYTES)));  // register 4
    EXPECT_FALSE(parse_band_stack_answer(hex(std::string("1A 01 12 01 ") + USB_20M_BYTES)));  // band 12
    EXPECT_FALSE(parse_band_stack_answer(hex(std::string("1A 01 05 01 ") + USB_20M_BYTES + " 00")));

    EXPECT_EQ(band_stack_code("160m"), 0x01);
    EXPECT_EQ(band_stack_code("20m"), 0x05);
    EXPECT_EQ(band_stack_code("6m"), 0x10);
    EXPECT_FALSE(band_stack_code("2m"));
    EXPECT_EQ(band_stack_code_for_hz(1'800'000), 0x01);
    EXPECT_EQ(band_stack_code_for_hz(4'099'999), 0x02);
    EXPECT_EQ(band_stack_code_for_hz(54'000'000), 0x10);
    EXPECT_FALSE(band_stack_code_for_hz(1'799'999));
    EXPECT_FALSE(band_stack_code_for_hz(11'000'000));
}

}  // namespace
