// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/cw_macros_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "in_temp_dir.hpp"
#include "store/store_error.hpp"

namespace {

class CwMacrosFile : public InTempDir {};

TEST_F(CwMacrosFile, WrittenAndReadBackWholeWithTheDefaultsWhenMissing) {
    EXPECT_EQ(load_cw_macros(), default_cw_macros());
    CwMacros macros{"AB1CD", {"CQ TEST {MYCALL}", "", "5NN \"QRV\" \xC3\x84", "", "", "", "", "73"}};
    save_cw_macros(macros);
    EXPECT_EQ(load_cw_macros(), macros);
    EXPECT_EQ(read_file(CW_MACROS_FILE).rfind("{\n  \"my_call\": \"AB1CD\",\n  \"macros\": [\n", 0), 0u);
}

TEST_F(CwMacrosFile, AValueItCannotUseSpoilsOnlyItsOwnSlot) {
    const std::string too_long(CW_MACRO_MAX_CHARS + 1, 'E');
    write_file(CW_MACROS_FILE, R"({"my_call": 7, "macros": ["CQ", 5, null, ")" + too_long +
                                   R"(", ["x"], "\ud800", "TU", "73", "beyond eight"]})");
    EXPECT_EQ(load_cw_macros(), (CwMacros{"", {"CQ", "", "", "", "", "", "TU", "73"}}));
    write_file(CW_MACROS_FILE, R"({"my_call": "AB1CD", "macros": {"0": "CQ"}})");
    EXPECT_EQ(load_cw_macros(), (CwMacros{"AB1CD", {}}));
}

TEST_F(CwMacrosFile, AnUnreadableFileGivesTheDefaults) {
    write_file(CW_MACROS_FILE, "{\"my_call\": \"AB1CD\"");
    EXPECT_EQ(load_cw_macros(), default_cw_macros());
    std::filesystem::remove(CW_MACROS_FILE);
    std::filesystem::create_directory(CW_MACROS_FILE);
    EXPECT_EQ(load_cw_macros(), default_cw_macros());
    EXPECT_THROW(save_cw_macros({}), StoreWriteError);
}

}  // namespace
