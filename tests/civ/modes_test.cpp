// SPDX-License-Identifier: GPL-3.0-or-later
#include "civ/modes.hpp"

#include <gtest/gtest.h>

#include "support/hex.hpp"

namespace {

// Checks the mode and filter name tables and the reading of a mode reply. A mode code without a
// name becomes its hex text, and a missing or unknown filter leaves only the filter empty.
TEST(ModeTables, NamesInCodeOrderAndInverse) {
    std::vector<std::string> names;
    for (const auto& [code, name] : MODE_MAP) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"LSB", "USB", "AM", "CW", "RTTY", "FM", "CW-R", "RTTY-R"}));
    EXPECT_EQ(MODE_NAME_TO_CODE.at("RTTY-R"), 0x08);
    EXPECT_FALSE(MODE_NAME_TO_CODE.contains("usb"));
    EXPECT_EQ(FILTER_NAME_TO_CODE.at("FIL3"), 3);
    EXPECT_EQ(mode_name_for_code(0x06), "0x06");
    EXPECT_EQ(mode_name_for_code(0xFF), "0xFF");
}

TEST(DecodeMode26, Cases) {
    // Counted from 0, byte 1 is the selector, byte 2 the mode code and byte 4 the filter: 03 gives
    // CW, 02 gives FIL2.
    const auto cw = decode_mode26(hex("26 00 03 00 02"));
    ASSERT_TRUE(cw);
    EXPECT_EQ(cw->selector, 0);
    EXPECT_EQ(cw->mode, "CW");
    EXPECT_EQ(cw->filter, "FIL2");

    const auto odd = decode_mode26(hex("26 01 06 00 01"));
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->selector, 1);
    EXPECT_EQ(odd->mode, "0x06");
    EXPECT_EQ(odd->filter, "FIL1");

    EXPECT_EQ(decode_mode26(hex("26 00 01 00"))->filter, std::nullopt);
    EXPECT_EQ(decode_mode26(hex("26 00 01 00 09"))->filter, std::nullopt);
    // Refused as a whole: the first has no mode byte, the second does not begin with 26.
    EXPECT_FALSE(decode_mode26(hex("26 00")));
    EXPECT_FALSE(decode_mode26(hex("25 00 01 00 01")));
}

}  // namespace
