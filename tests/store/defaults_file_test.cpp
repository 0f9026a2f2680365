// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/defaults_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "in_temp_dir.hpp"
#include "store/json_value.hpp"
#include "store/store_error.hpp"

namespace {

namespace fs = std::filesystem;

// The ends of the range to which d_int is expected to hold numbers it cannot represent:
// 18446744073709551615, 1e30 and 1e400 all read as the maximum, -1e30 and a 24-digit negative
// integer as the minimum.
constexpr auto INT_MAX64 = std::numeric_limits<std::int64_t>::max();
constexpr auto INT_MIN64 = std::numeric_limits<std::int64_t>::min();

using store_detail::MAX_JSON_DEPTH;

// One value and what d_str, d_int and d_bool each make of it. No row holds the value 50, so a
// whole of 50 means the fallback was used; a flag of true can come from either the value or the
// fallback.
struct ReaderCase {
    const char* json;  // the value under "k"; nullptr for an absent key
    const char* text;
    std::int64_t whole;
    bool flag;

    // GoogleTest finds this by argument-dependent lookup and names a failing row with it. The null
    // check is needed because streaming a null char pointer is undefined.
    friend void PrintTo(const ReaderCase& c, std::ostream* out) { *out << (c.json ? c.json : "absent"); }
};

class DefaultsReaders : public InTempDir, public ::testing::WithParamInterface<ReaderCase> {};

// Fallbacks "FB", 50 and true, so that each reader shows when it falls back.
TEST_P(DefaultsReaders, ReadEachKindOfValue) {
    const ReaderCase& c = GetParam();
    // The value is spliced in as raw JSON, so a row for a string brings its own quotes. The row
    // "null" writes a present key holding null, which d_bool reads as false, while nullptr writes
    // "{}" and gives the fallback true.
    write_file(DEFAULTS_FILE, c.json ? std::string(R"({"k": )") + c.json + "}" : "{}");
    const Defaults defaults = load_defaults();
    EXPECT_EQ(defaults.d_str("k", "FB"), c.text);
    EXPECT_EQ(defaults.d_int("k", 50), c.whole);
    EXPECT_EQ(defaults.d_bool("k", true), c.flag);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DefaultsReaders,
    ::testing::Values(
        ReaderCase{nullptr, "FB", 50, true}, ReaderCase{"null", "FB", 50, false},
        ReaderCase{"true", "true", 1, true}, ReaderCase{"false", "false", 0, false},
        ReaderCase{"5", "5", 5, true}, ReaderCase{"-5", "-5", -5, true}, ReaderCase{"0", "0", 0, false},
        ReaderCase{"150", "150", 150, true},
        ReaderCase{"18446744073709551615", "18446744073709551615", INT_MAX64, true},
        ReaderCase{"75.9", "75.9", 75, true}, ReaderCase{"-75.9", "-75.9", -75, true},
        ReaderCase{"0.0", "0.0", 0, false}, ReaderCase{"1e2", "1e2", 100, true},
        ReaderCase{"1e30", "1e30", INT_MAX64, true}, ReaderCase{"-1e30", "-1e30", INT_MIN64, true},
        ReaderCase{"1e400", "1e400", INT_MAX64, true}, ReaderCase{"-1E+400", "-1E+400", INT_MIN64, true},
        ReaderCase{"1e-400", "1e-400", 0, true}, ReaderCase{"-0", "-0", 0, false},
        ReaderCase{"0e400", "0e400", 0, false},
        ReaderCase{"-123456789012345678901234", "-123456789012345678901234", INT_MIN64, true},
        ReaderCase{R"("\ud800")", "FB", 50, true}, ReaderCase{R"("\ude00 75")", "FB", 50, true},
        ReaderCase{R"(["\ud800"])", R"(["\ud800"])", 50, true}, ReaderCase{R"(" com4 ")", "com4", 50, false},
        ReaderCase{R"(" 75 ")", "75", 75, false}, ReaderCase{R"("+75")", "+75", 75, false},
        ReaderCase{R"("-5")", "-5", -5, false}, ReaderCase{R"("75.5")", "75.5", 50, false},
        ReaderCase{R"("abc")", "abc", 50, false}, ReaderCase{R"("")", "", 50, false},
        ReaderCase{R"("- 5")", "- 5", 50, false},
        ReaderCase{R"("99999999999999999999")", "99999999999999999999", INT_MAX64, false},
        ReaderCase{R"("1")", "1", 1, true}, ReaderCase{R"("0")", "0", 0, false},
        ReaderCase{R"(" Yes ")", "Yes", 50, true}, ReaderCase{R"("\tON\n")", "ON", 50, true},
        ReaderCase{R"("True")", "True", 50, true}, ReaderCase{R"("no")", "no", 50, false},
        ReaderCase{R"("off")", "off", 50, false}, ReaderCase{R"("y")", "y", 50, false},
        ReaderCase{"[]", "[]", 50, false}, ReaderCase{"[0]", "[0]", 50, true},
        ReaderCase{"{}", "{}", 50, false}, ReaderCase{R"({"a": " x "})", R"({"a":" x "})", 50, true}));

class DefaultsFile : public InTempDir {};

TEST_F(DefaultsFile, UnreadableOrMissingFileGivesEveryFallback) {
    // The outer object is one level, so depth - 1 brackets reach the wanted depth: nested(3) gives
    // {"k": 5, "n": [[]]}. A depth of 0 would wrap around.
    const auto nested = [](std::size_t depth) {
        return "{\"k\": 5, \"n\": " + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    // Most of these hold a k of 5 ahead of the defect, so a reader that kept what it had parsed so
    // far would return 5 instead of 50. The depth of 300000 also catches a parser that recurses
    // without a limit and exhausts the stack.
    for (const std::string& bytes :
         {std::string("[{\"k\": 5}]"), std::string("5"), std::string("{\"k\": 5"),
          std::string("\xEF\xBB\xBF{\"k\": 5}"), std::string("{\"k\": 5, \"n\": \"\xFF\"}"),
          nested(MAX_JSON_DEPTH + 1), nested(300000)}) {
        write_file(DEFAULTS_FILE, bytes);
        EXPECT_EQ(load_defaults().d_int("k", 50), 50) << bytes;
    }
    fs::remove(DEFAULTS_FILE);
    EXPECT_EQ(load_defaults().d_str("k", "FB"), "FB");
    // Blank space around the object is accepted, and so is exactly MAX_JSON_DEPTH; together with
    // the + 1 above this pins the limit from both sides.
    for (const std::string& bytes : {std::string("\n{\"k\": 5}\r\n"), nested(MAX_JSON_DEPTH)}) {
        write_file(DEFAULTS_FILE, bytes);
        EXPECT_EQ(load_defaults().d_int("k", 50), 5) << "readable: " << bytes.substr(0, 20);
    }
}

TEST_F(DefaultsFile, SavesTheKeysInTheGivenOrderExactly) {
    // A key that is not in the saved list must vanish: a save replaces the whole file and does not
    // merge into it.
    write_file(DEFAULTS_FILE, R"({"extra": 1})");
    // The C++ type decides the JSON form: the integer 50 is written bare, the string "1000" keeps
    // its quotes.
    save_defaults({{"com_port", std::string("COM3")},
                   {"set_band", std::string("20m")},
                   {"set_mode", std::string("USB")},
                   {"set_filter", std::string("FIL1")},
                   {"target_freq_mhz", std::string("14.200000")},
                   {"target_freq_step", std::string("Finer")},
                   {"target_volume", std::int64_t{50}},
                   {"target_rf", std::int64_t{50}},
                   {"target_mic", std::int64_t{50}},
                   {"target_comp", std::int64_t{0}},
                   {"comp_on", false},
                   {"target_monitor_level", std::int64_t{64}},
                   {"tx_offset_hz", std::string("1000")},
                   {"tx_timeout_enabled", true},
                   {"tx_timeout_sec", std::string("120")},
                   {"mem_slot", std::string("1")},
                   {"mem_name", std::string("")},
                   {"mem_band", std::string("20m")},
                   {"mem_freq_mhz", std::string("14.200000")},
                   {"mem_mode", std::string("USB")},
                   {"mem_filter", std::string("FIL1")},
                   {"live_vfo_view", std::string("selected")}});
    EXPECT_EQ(read_file(DEFAULTS_FILE), platform_lines(R"({
  "com_port": "COM3",
  "set_band": "20m",
  "set_mode": "USB",
  "set_filter": "FIL1",
  "target_freq_mhz": "14.200000",
  "target_freq_step": "Finer",
  "target_volume": 50,
  "target_rf": 50,
  "target_mic": 50,
  "target_comp": 0,
  "comp_on": false,
  "target_monitor_level": 64,
  "tx_offset_hz": "1000",
  "tx_timeout_enabled": true,
  "tx_timeout_sec": "120",
  "mem_slot": "1",
  "mem_name": "",
  "mem_band": "20m",
  "mem_freq_mhz": "14.200000",
  "mem_mode": "USB",
  "mem_filter": "FIL1",
  "live_vfo_view": "selected"
})"));
}

TEST_F(DefaultsFile, SavedValuesReadBack) {
    save_defaults({{"mem_name", std::string("Caf\xC3\xA9 \"DX\"")},
                   {"target_volume", std::int64_t{-150}},
                   {"comp_on", true}});
    EXPECT_NE(read_file(DEFAULTS_FILE).find(R"("mem_name": "Caf\u00e9 \"DX\"")"), std::string::npos);
    const Defaults defaults = load_defaults();
    EXPECT_EQ(defaults.d_str("mem_name", ""), "Caf\xC3\xA9 \"DX\"");
    // Neither saving nor loading confines the number to a volume's range; -150 comes back
    // unchanged.
    EXPECT_EQ(defaults.d_int("target_volume", 50), -150);
    EXPECT_TRUE(defaults.d_bool("comp_on", false));
}

TEST_F(DefaultsFile, NothingToSaveIsAnEmptyObject) {
    save_defaults({});
    EXPECT_EQ(read_file(DEFAULTS_FILE), "{}");
}

TEST_F(DefaultsFile, WriteFailureNamesTheFileAndKeepsTheOldContent) {
    // A folder under the file's name cannot be replaced by a file, and the folder inside it keeps
    // it from being removed as an empty one.
    fs::create_directories(std::string(DEFAULTS_FILE) + "/in_the_way");
    try {
        save_defaults({{"com_port", std::string("COM4")}});
        FAIL() << "no error";
    } catch (const StoreWriteError& error) {
        // Only the start is compared, which leaves the system's reason after the colon open.
        EXPECT_TRUE(std::string(error.what()).starts_with("Could not write rig_defaults.json: "))
            << error.what();
    }
    EXPECT_TRUE(fs::is_directory(DEFAULTS_FILE));
    // The one entry is the folder itself, as the iterator does not descend into it; a leftover
    // temporary file would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1) << "no temporary left";
}

}  // namespace
