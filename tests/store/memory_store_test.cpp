// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/memory_store.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "in_temp_dir.hpp"
#include "store/data_file.hpp"
#include "store/json_value.hpp"
#include "store/store_error.hpp"

namespace {

namespace fs = std::filesystem;

using store_detail::MAX_JSON_DEPTH;

const std::string EMPTY_STORE = "{\n  \"slots\": {}\n}";

std::vector<std::string> all_rows(const MemoryStore& store) {
    std::vector<std::string> rows;
    for (int n = 1; n <= 20; ++n) rows.push_back(mem_list_row(store, n));
    return rows;
}

std::vector<std::string> empty_rows() {
    std::vector<std::string> rows;
    for (int n = 1; n <= 20; ++n) rows.push_back(std::to_string(n) + ": (empty)");
    return rows;
}

class MemoryFile : public InTempDir {
protected:
    static MemoryStore load_text(const std::string& bytes) {
        write_file(MEM_FILE, bytes);
        return load_memories();
    }
};

TEST_F(MemoryFile, MissingFileGivesEmptyStoreAndFirstSaveSetsNothingAside) {
    MemoryStore store = load_memories();
    EXPECT_EQ(all_rows(store), empty_rows());
    save_memories(store);
    EXPECT_EQ(read_file(MEM_FILE), platform_lines(EMPTY_STORE));
    EXPECT_FALSE(fs::exists(MEM_UNREADABLE_FILE));
}

struct UnreadableCase {
    const char* label;
    std::string bytes;

    friend void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.label; }
};

class UnreadableMemoryFile : public MemoryFile, public ::testing::WithParamInterface<UnreadableCase> {};

// The store starts empty; the first save keeps the old bytes aside under a name of their own, next to
// a copy set aside before, and later saves leave both copies alone.
TEST_P(UnreadableMemoryFile, StartsEmptyAndIsSetAsideOnceOnFirstSave) {
    const std::string bytes = GetParam().bytes;
    const std::string second_copy = std::string(MEM_UNREADABLE_FILE) + ".1";
    write_file(MEM_UNREADABLE_FILE, "an older unreadable file");
    MemoryStore store = load_text(bytes);
    EXPECT_EQ(all_rows(store), empty_rows());
    EXPECT_EQ(store.dump(), platform_lines(EMPTY_STORE));
    EXPECT_EQ(read_file(MEM_FILE), bytes) << "loading changes nothing";

    store.put("1", {7074000, "USB", "FIL1", "FT8"});
    save_memories(store);
    EXPECT_EQ(read_file(second_copy), bytes);
    EXPECT_EQ(load_memories().dump(), store.dump());

    store.put("2", {7238000, "LSB", "FIL1", ""});
    save_memories(store);
    EXPECT_EQ(read_file(MEM_UNREADABLE_FILE), "an older unreadable file");
    EXPECT_EQ(read_file(second_copy), bytes);
    EXPECT_FALSE(fs::exists(std::string(MEM_UNREADABLE_FILE) + ".2"));
    EXPECT_EQ(load_memories().dump(), store.dump());
}

// Values nested this deep, as in {"slots": {"1": {"name": [[…]]}}}: three levels of objects first.
std::string nested_name(std::size_t depth) {
    const std::size_t arrays = depth - 3;
    return R"({"slots": {"1": {"hz": 7074000, "name": )" + std::string(arrays, '[') +
           std::string(arrays, ']') + "}}}";
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableMemoryFile,
    ::testing::Values(UnreadableCase{"array", R"([{"slots": {"1": {"hz": 7074000}}}])"},
                      UnreadableCase{"number", "42"}, UnreadableCase{"not_json", "slots: 1"},
                      UnreadableCase{"cut_short", R"({"slots": {"1": {"hz": 7074000})"},
                      UnreadableCase{"empty", ""},
                      UnreadableCase{"nul_byte", std::string("{\"slots\": {}}\0{\"slots\": 1}", 26)},
                      UnreadableCase{"byte_order_mark", "\xEF\xBB\xBF{\"slots\": {}}"},
                      UnreadableCase{"bad_utf8", "{\"slots\": {\"1\": {\"name\": \"Caf\xE9\"}}}"},
                      UnreadableCase{"raw_control_character_beside_half_a_pair",
                                     "{\"slots\": {\"1\": {\"name\": \"\\ud800\t\"}}}"},
                      UnreadableCase{"plus_sign_on_a_huge_number", R"({"slots": {"1": {"hz": +1e400}}})"},
                      UnreadableCase{"one_level_too_deep", nested_name(MAX_JSON_DEPTH + 1)},
                      UnreadableCase{"300000_levels_deep", nested_name(300000)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MemoryFile, NestingUpToTheBoundIsRead) {
    const MemoryStore store = load_text(nested_name(MAX_JSON_DEPTH));
    EXPECT_EQ(store.slot("1").hz, 7074000);
    EXPECT_EQ(load_memories().dump(), store.dump());
}

TEST_F(MemoryFile, EachUnreadableFileIsSetAsideUnderANameOfItsOwn) {
    const std::string contents[] = {"first", "second", "third"};
    for (const std::string& bytes : contents) {
        MemoryStore store = load_text(bytes);
        save_memories(store);
    }
    EXPECT_EQ(read_file(MEM_UNREADABLE_FILE), "first");
    EXPECT_EQ(read_file(std::string(MEM_UNREADABLE_FILE) + ".1"), "second");
    EXPECT_EQ(read_file(std::string(MEM_UNREADABLE_FILE) + ".2"), "third");
}

// A file as the program writes it, with values it cannot use in slot 2 and elsewhere.
const std::string FILE_WITH_UNUSABLE_VALUES = R"({
  "version": 1e400,
  "id": 123456789012345678901234,
  "slots": {
    "1": {
      "hz": 7074000,
      "mode": "USB",
      "filter": "FIL1",
      "name": "FT8"
    },
    "2": {
      "hz": 1e400,
      "mode": "LSB"
    },
    "3": {
      "hz": 14074000,
      "mode": "USB",
      "filter": "FIL2",
      "name": "\ud800 x",
      "x": [
        -0,
        0.10,
        1E+5,
        -1e-400,
        "\udc00\ud83d",
        "\ud83d\ude00"
      ]
    },
    "4": {
      "hz": "\udfff"
    },
    "5": -1e400,
    "\ud800": {
      "hz": 1
    },
    "6": {
      "hz": 3573000.7e0,
      "mode": "CW",
      "\uDBFF": null
    }
  }
})";

TEST_F(MemoryFile, AValueThatCannotBeUsedSpoilsOnlyItsRecord) {
    MemoryStore store = load_text(platform_lines(FILE_WITH_UNUSABLE_VALUES));
    EXPECT_EQ(store.dump(), platform_lines(FILE_WITH_UNUSABLE_VALUES)) << "written back as read";
    EXPECT_EQ(mem_list_row(store, 1), "1: 7.074000 40m USB/FIL1 — FT8");
    EXPECT_EQ(mem_list_row(store, 2), "2: (invalid)");
    EXPECT_EQ(mem_list_row(store, 3), "3: 14.074000 20m USB/FIL2 — ")
        << "a name it cannot hold reads as absent";
    EXPECT_EQ(mem_list_row(store, 4), "4: (invalid)");
    EXPECT_EQ(mem_list_row(store, 5), "5: (invalid)");
    EXPECT_EQ(mem_list_row(store, 6), "6: 3.573001 80m CW/ — ");

    store.put("2", {7238000, "LSB", "FIL1", "net"});
    save_memories(store);
    std::string expected = FILE_WITH_UNUSABLE_VALUES;
    expected.replace(expected.find(R"("hz": 1e400,)"),
                     std::string(R"("hz": 1e400,
      "mode": "LSB")")
                         .size(),
                     R"("hz": 7238000,
      "mode": "LSB",
      "filter": "FIL1",
      "name": "net")");
    EXPECT_EQ(read_file(MEM_FILE), platform_lines(expected));
    EXPECT_FALSE(fs::exists(MEM_UNREADABLE_FILE));
}

TEST_F(MemoryFile, MembersNamedTwiceKeepTheFirstPlaceAndTheLastValue) {
    const MemoryStore store =
        load_text(R"({"slots": {"1": {"hz": 1}, "2": {"hz": 2}, "1": {"hz": 7074000}}})");
    EXPECT_EQ(store.slot("1").hz, 7074000);
    EXPECT_LT(store.dump().find("7074000"), store.dump().find("\"hz\": 2"));
}

TEST_F(MemoryFile, KeepsForeignMembersAndOrderAndAppendsNewSlotsLast) {
    MemoryStore store =
        load_text(R"({"version": 2, "slots": {"21": {"hz": 1}, "1": {"hz": 7074000, "x": true},
        "01": "x", "5": {"hz": 14074000, "x": [1, 2.5, null, []]}}, "notes": {}, "list": []})");
    store.put("3", {7238000, "LSB", "FIL1", "SSB net"});
    store.put("1", {3573000, "USB", "FIL1", "FT8"});  // replaced in its place, unknown member gone
    save_memories(store);
    EXPECT_EQ(read_file(MEM_FILE), platform_lines(R"({
  "version": 2,
  "slots": {
    "21": {
      "hz": 1
    },
    "1": {
      "hz": 3573000,
      "mode": "USB",
      "filter": "FIL1",
      "name": "FT8"
    },
    "01": "x",
    "5": {
      "hz": 14074000,
      "x": [
        1,
        2.5,
        null,
        []
      ]
    },
    "3": {
      "hz": 7238000,
      "mode": "LSB",
      "filter": "FIL1",
      "name": "SSB net"
    }
  },
  "notes": {},
  "list": []
})"));
    EXPECT_EQ(mem_list_row(store, 1), "1: 3.573000 80m USB/FIL1 — FT8") << "\"01\" is not slot 1";
}

TEST_F(MemoryFile, WritesSmallStoreExactly) {
    MemoryStore store;
    store.put("1", {7074000, "USB", "FIL1", "FT8 calls"});
    save_memories(store);
    EXPECT_EQ(read_file(MEM_FILE), platform_lines(R"({
  "slots": {
    "1": {
      "hz": 7074000,
      "mode": "USB",
      "filter": "FIL1",
      "name": "FT8 calls"
    }
  }
})"));
}

TEST_F(MemoryFile, EscapesEveryCharacterOutsidePrintableAsciiAndReadsItBack) {
    const std::string name = "Caf\xC3\xA9 \xF0\x9F\x98\x80 \"q\" \\ /\t\n\x01\x7F~";
    MemoryStore store;
    store.put("1", {-5, "USB", "FIL1", name});
    save_memories(store);
    const std::string text = read_file(MEM_FILE);
    EXPECT_NE(text.find(R"("name": "Caf\u00e9 \ud83d\ude00 \"q\" \\ /\t\n\u0001\u007f~")"), std::string::npos)
        << text;
    EXPECT_EQ(load_memories().slot("1").name, name);
}

TEST_F(MemoryFile, NumbersKeepTheirDigits) {
    const std::string numbers[] = {"7100000.4",
                                   "18446744073709551615",
                                   "-9223372036854775808",
                                   "1e-7",
                                   "123456789012345678901234",
                                   "-0",
                                   "0.10",
                                   "1E+5",
                                   "1e400",
                                   "-1e-400"};
    std::string slots;
    for (std::size_t n = 0; n < std::size(numbers); ++n) {
        slots += (n > 0 ? ", \"" : "\"") + std::to_string(n + 1) + "\": {\"hz\": " + numbers[n] + "}";
    }
    const MemoryStore store = load_text("{\"slots\": {" + slots + "}}");
    for (const std::string& number : numbers) {
        EXPECT_NE(store.dump().find("\"hz\": " + number + platform_lines("\n")), std::string::npos) << number;
    }
}

TEST_F(MemoryFile, SlotsThatIsNoObjectBecomesEmptyInItsPlace) {
    MemoryStore store = load_text(R"({"a": 1, "slots": [{"hz": 7074000}], "b": 2})");
    EXPECT_EQ(store.dump(), platform_lines("{\n  \"a\": 1,\n  \"slots\": {},\n  \"b\": 2\n}"));
}

TEST_F(MemoryFile, MissingSlotsIsAddedAtTheEndByTheFirstPut) {
    MemoryStore store = load_text(R"({"a": 1})");
    EXPECT_EQ(all_rows(store), empty_rows());
    EXPECT_FALSE(store.erase("1"));
    store.put("2", {1, "AM", "FIL3", "n"});
    EXPECT_EQ(store.dump(), platform_lines(R"({
  "a": 1,
  "slots": {
    "2": {
      "hz": 1,
      "mode": "AM",
      "filter": "FIL3",
      "name": "n"
    }
  }
})"));
}

TEST(MemoryStore, EraseRemovesOnlyAnEntryThatExists) {
    MemoryStore store;
    store.put("1", {7074000, "USB", "FIL1", "a"});
    store.put("2", {7074000, "USB", "FIL1", "b"});
    store.put("3", {7074000, "USB", "FIL1", "c"});
    const std::string before = store.dump();
    EXPECT_FALSE(store.erase("4"));
    EXPECT_FALSE(store.erase("02"));
    EXPECT_EQ(store.dump(), before);
    EXPECT_TRUE(store.erase("2"));
    EXPECT_FALSE(store.slot("2").has_entry);
    EXPECT_EQ(mem_list_row(store, 1), "1: 7.074000 40m USB/FIL1 — a");
    EXPECT_EQ(mem_list_row(store, 3), "3: 7.074000 40m USB/FIL1 — c");
    EXPECT_LT(store.dump().find("\"1\""), store.dump().find("\"3\""));
}

TEST(MemoryStore, CopiesAreIndependent) {
    MemoryStore first;
    first.put("1", {1, "AM", "FIL1", ""});
    MemoryStore second = first;
    second.erase("1");
    EXPECT_TRUE(first.slot("1").holds_memory);
    first = second;
    EXPECT_FALSE(first.slot("1").has_entry);
}

TEST_F(MemoryFile, ReadsSlotValuesByTheStoreRules) {
    const MemoryStore store = load_text(R"({"slots": {
        "1": null, "2": {}, "3": "abc", "4": [0],
        "5": {"hz": 7100000.9, "mode": 5, "filter": null, "name": ["a", {"b": true}]},
        "6": {"hz": " -14200000 "},
        "7": {"hz": 1e19}}})");
    const SlotView empty_entry = store.slot("1");
    EXPECT_TRUE(empty_entry.has_entry);
    EXPECT_FALSE(empty_entry.holds_memory);
    EXPECT_FALSE(store.slot("8").has_entry);

    const SlotView empty_object = store.slot("2");
    EXPECT_FALSE(empty_object.holds_memory);
    EXPECT_TRUE(empty_object.is_object);
    EXPECT_FALSE(empty_object.mode);

    const SlotView text = store.slot("3");
    EXPECT_TRUE(text.holds_memory);
    EXPECT_FALSE(text.is_object);
    EXPECT_FALSE(text.hz);

    const SlotView fraction = store.slot("5");
    EXPECT_EQ(fraction.hz, 7100000);
    EXPECT_EQ(fraction.hz_shown, 7100000.9);
    EXPECT_EQ(fraction.mode, "5");
    EXPECT_EQ(fraction.filter, "null");
    EXPECT_EQ(fraction.name, R"(["a",{"b":true}])");

    EXPECT_EQ(store.slot("6").hz, -14200000);
    EXPECT_EQ(store.slot("6").hz_shown, -14200000.0);
    EXPECT_FALSE(store.slot("7").hz);
    EXPECT_FALSE(store.slot("7").hz_shown);
}

struct RowCase {
    const char* slot_value;
    const char* row;

    friend void PrintTo(const RowCase& c, std::ostream* out) { *out << c.slot_value; }
};

class ListRow : public MemoryFile, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ListRow, ShowsSlotThree) {
    const MemoryStore store = load_text(std::string(R"({"slots": {"3": )") + GetParam().slot_value + "}}");
    EXPECT_EQ(mem_list_row(store, 3), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ListRow,
    ::testing::Values(
        RowCase{R"({"hz": 7238000, "mode": "lsb", "filter": "fil1", "name": "SSB net"})",
                "3: 7.238000 40m LSB/FIL1 — SSB net"},
        RowCase{R"({"hz": 11000000, "mode": "USB", "filter": "FIL1", "name": " x "})",
                "3: 11.000000 OUT OF HAM BANDS USB/FIL1 — x"},
        RowCase{R"({"hz": 14074000, "mode": "USB", "filter": "FIL1", "name": ""})",
                "3: 14.074000 20m USB/FIL1 — "},
        RowCase{R"({"hz": 14074000})", "3: 14.074000 20m / — "},
        RowCase{R"({"hz": 7074000, "mode": "digi", "filter": 2, "name": null})",
                "3: 7.074000 40m DIGI/2 — null"},
        RowCase{R"({"hz": "14200000"})", "3: 14.200000 20m / — "},
        RowCase{R"({"hz": 7100000.4})", "3: 7.100000 40m / — "},
        RowCase{R"({"hz": 7299999.9999999})", "3: 7.300000 40m / — "},
        RowCase{R"({"hz": -9223372036854775808})", "3: -9223372036854.775808 OUT OF HAM BANDS / — "},
        RowCase{R"({"hz": "7100000.0"})", "3: (invalid)"}, RowCase{R"({"hz": null})", "3: (invalid)"},
        RowCase{R"({"mode": "USB"})", "3: (invalid)"}, RowCase{R"({"hz": true})", "3: (invalid)"},
        RowCase{R"({"hz": [7074000]})", "3: (invalid)"},
        RowCase{R"({"hz": 9223372036854775808})", "3: (invalid)"},
        RowCase{R"({"hz": -9.3e18})", "3: (invalid)"},
        RowCase{R"({"hz": "99999999999999999999"})", "3: (invalid)"}, RowCase{R"("abc")", "3: (invalid)"},
        RowCase{"[1]", "3: (invalid)"}, RowCase{"true", "3: (invalid)"}, RowCase{"null", "3: (empty)"},
        RowCase{"{}", "3: (empty)"}, RowCase{"0", "3: (empty)"}, RowCase{"0.0", "3: (empty)"},
        RowCase{"false", "3: (empty)"}, RowCase{R"("")", "3: (empty)"}, RowCase{"[]", "3: (empty)"}));

struct WriteFailure {
    const char* label;
    void (*make_unwritable)(const fs::path& dir);

    friend void PrintTo(const WriteFailure& c, std::ostream* out) { *out << c.label; }
};

class MemoryWriteFailure : public MemoryFile, public ::testing::WithParamInterface<WriteFailure> {};

// Root may write anywhere, so the target is made unwritable by its shape, not by permissions.
TEST_P(MemoryWriteFailure, ThrowsOneSentenceNamingTheFileAndLeavesNoTemporary) {
    GetParam().make_unwritable(dir_);
    MemoryStore store;
    store.put("1", {7074000, "USB", "FIL1", ""});
    try {
        save_memories(store);
        FAIL() << "no error";
    } catch (const StoreWriteError& error) {
        const std::string what = error.what();
        EXPECT_TRUE(what.starts_with("Could not write rig_memories.json: ")) << what;
        EXPECT_TRUE(what.ends_with(".")) << what;
        EXPECT_GT(what.size(), std::string("Could not write rig_memories.json: .").size()) << what;
    }
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(dir_, ignored)) {
        EXPECT_EQ(entry.path().filename(), MEM_FILE) << "left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, MemoryWriteFailure,
                         ::testing::Values(WriteFailure{"file_is_a_directory",
                                                        [](const fs::path&) {
                                                            fs::create_directory(MEM_FILE);
                                                        }},
                                           WriteFailure{"working_directory_removed",
                                                        [](const fs::path& dir) { fs::remove_all(dir); }}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

namespace {
// The most the window can give: twenty slots, each with a name as long as an entry holds, of characters
// the writer escapes (a control character becomes six bytes).
TEST_F(MemoryFile, TheLargestStoreTheConsoleWritesReadsBack) {
    MemoryStore store;
    const std::string name(store_detail::LONGEST_TEXT_CHARS, '\x01');
    for (int n = 1; n <= 20; ++n)
        store.put(std::to_string(n), {std::numeric_limits<std::int64_t>::min(), "RTTY-R", "FIL3", name});
    save_memories(store);
    EXPECT_LE(fs::file_size(MEM_FILE), store_detail::MAX_DATA_FILE_BYTES);
    const MemoryStore loaded = load_memories();
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(loaded.slot(std::to_string(n)).name, name) << n;
}

// Compact on disk but past the limit once laid out again: not a file of ours, set aside at the first save.
TEST_F(MemoryFile, AFileThatWouldGrowPastTheLimitWhenWrittenIsNotRead) {
    std::string notes;
    for (std::size_t i = 0; i < store_detail::MAX_DATA_FILE_BYTES / 4; ++i) notes += "\xC3\xA9";  // é: \u00e9
    const std::string bytes =
        R"({"slots":{"1":{"hz":7074000,"mode":"USB","filter":"FIL1","name":"x"}},"notes":")" + notes + "\"}";
    ASSERT_LT(bytes.size(), store_detail::MAX_DATA_FILE_BYTES);
    MemoryStore store = load_text(bytes);
    EXPECT_EQ(all_rows(store), empty_rows());
    save_memories(store);
    EXPECT_EQ(read_file(MEM_FILE), platform_lines(EMPTY_STORE));
    EXPECT_EQ(fs::file_size(MEM_UNREADABLE_FILE), bytes.size());
}

TEST_F(MemoryFile, AStoreTooLargeToReadBackIsNotWritten) {
    write_file(MEM_FILE, "{}");
    MemoryStore store;
    store.put("1", {7074000, "USB", "FIL1", std::string(store_detail::MAX_DATA_FILE_BYTES, 'x')});
    EXPECT_THROW(save_memories(store), StoreWriteError);
    EXPECT_EQ(read_file(MEM_FILE), "{}");  // the old file stays
}
}  // namespace
