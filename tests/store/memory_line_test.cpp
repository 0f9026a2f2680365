// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/memory_line.hpp"

#include <gtest/gtest.h>

namespace {

// The four values have defaults so that a case expecting no line can give just its text and
// status; the test does not compare them then.
struct LineCase {
    const char* text;
    LineStatus status;
    std::int64_t hz = 0;
    const char* mode = "";
    const char* filter = "";
    const char* name = "";

    friend void PrintTo(const LineCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class MemoryLineParsing : public ::testing::TestWithParam<LineCase> {};

TEST_P(MemoryLineParsing, GivesFourValuesOrNone) {
    const LineCase& expected = GetParam();
    const MemoryLineParse parse = parse_memory_line(expected.text);
    // A wrong status ends the test here, since comparing the values would then say nothing.
    ASSERT_EQ(parse.status, expected.status);
    if (parse.status != LineStatus::parsed) return;
    EXPECT_EQ(parse.line.hz, expected.hz);
    EXPECT_EQ(parse.line.mode, expected.mode);
    EXPECT_EQ(parse.line.filter, expected.filter);
    EXPECT_EQ(parse.line.name, expected.name);
}

constexpr auto PARSED = LineStatus::parsed;
constexpr auto NOT_A_LINE = LineStatus::not_a_line;
constexpr auto FAILED = LineStatus::failed;

// Frequencies are in MHz and halves round to even: 7.0000005 is 7000000.5 Hz and gives 7000000,
// while 7.0000015 gives 7000002. Name words are joined by one space and the result is trimmed, so
// spaces inside the name survive only in quotes. A quoted empty name is accepted, a missing one is
// not. 9223372036854.775808 MHz is 2^63 Hz, one more than std::int64_t holds, and 1e303 overflows
// a double once scaled, so both fail. A wrong mode or filter outranks such a failure: "inf DIGI"
// is not a line.
INSTANTIATE_TEST_SUITE_P(
    Lines, MemoryLineParsing,
    ::testing::Values(
        LineCase{"14.074 usb fil1 FT8 calling", PARSED, 14074000, "USB", "FIL1", "FT8 calling"},
        LineCase{R"(7.238 LSB FIL1 "SSB net")", PARSED, 7238000, "LSB", "FIL1", "SSB net"},
        LineCase{R"(3.5735 cw-r FIL3 "  DX  ")", PARSED, 3573500, "CW-R", "FIL3", "DX"},
        LineCase{"7.1 LSB FIL1 a   b", PARSED, 7100000, "LSB", "FIL1", "a b"},
        LineCase{R"(7.1 LSB FIL1 "a   b")", PARSED, 7100000, "LSB", "FIL1", "a   b"},
        LineCase{R"(7.1 LSB FIL1 "")", PARSED, 7100000, "LSB", "FIL1", ""},
        LineCase{"7.0000005 CW FIL2 x", PARSED, 7000000, "CW", "FIL2", "x"},
        LineCase{"7.0000015 CW FIL2 x", PARSED, 7000002, "CW", "FIL2", "x"},
        LineCase{"\t 7.1\tlsb\r\nfil1 net \n", PARSED, 7100000, "LSB", "FIL1", "net"},
        LineCase{"-1 rtty-r fil2 # not a comment", PARSED, -1000000, "RTTY-R", "FIL2", "# not a comment"},
        LineCase{R"(7.1 LSB FIL1 Joe\'s "" ' net ')", PARSED, 7100000, "LSB", "FIL1", "Joe's   net"},
        LineCase{"1e1 'us'b FIL1 n", PARSED, 10000000, "USB", "FIL1", "n"},
        LineCase{"7.1 LSB FIL1", NOT_A_LINE}, LineCase{"7,1 LSB FIL1 net", NOT_A_LINE},
        LineCase{"7.1 DIGI FIL1 net", NOT_A_LINE}, LineCase{"7.1 LSB FIL4 net", NOT_A_LINE},
        LineCase{"7.1 LSB FIL1 Joe's net", NOT_A_LINE}, LineCase{"7.1 LSB FIL1 net\\", NOT_A_LINE},
        LineCase{"SSB 40", NOT_A_LINE}, LineCase{"", NOT_A_LINE}, LineCase{" \t\r\n ", NOT_A_LINE},
        LineCase{"0x10 LSB FIL1 net", NOT_A_LINE}, LineCase{"14.2MHz USB FIL1 net", NOT_A_LINE},
        LineCase{"inf USB FIL1 net", FAILED}, LineCase{"-Infinity USB FIL1 net", FAILED},
        LineCase{"nan USB FIL1 net", FAILED}, LineCase{"1e303 USB FIL1 net", FAILED},
        LineCase{"9223372036854.775808 USB FIL1 net", FAILED}, LineCase{"inf DIGI FIL1 net", NOT_A_LINE},
        LineCase{"inf USB FIL9 net", NOT_A_LINE}));

// No value means the text cannot be split; that differs from an empty list, which blank text
// gives.
struct SplitCase {
    const char* text;
    std::optional<std::vector<std::string>> words;

    friend void PrintTo(const SplitCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class WordSplitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(WordSplitting, FollowsTheShellLikeRules) { EXPECT_EQ(split_words(GetParam().text), GetParam().words); }

using Words = std::vector<std::string>;
// Outside quotes a backslash makes the next character literal, so \n gives n. In double quotes it
// does so just for a quote or a backslash and otherwise stays, and in single quotes it is an
// ordinary character. Touching pieces form one word, as a"b c"'d e'f gives "ab cd ef", and empty
// quotes alone give an empty word. Vertical tab and form feed do not separate words. An open quote
// or a final backslash gives no value.
INSTANTIATE_TEST_SUITE_P(
    Words, WordSplitting,
    ::testing::Values(SplitCase{"", Words{}}, SplitCase{" \t\r\n", Words{}},
                      SplitCase{"a\vb\fc", Words{"a\vb\fc"}},
                      SplitCase{R"("a \" \\ \n \' b")", Words{R"(a " \ \n \' b)"}},
                      SplitCase{R"('a \ "b"')", Words{R"(a \ "b")"}},
                      SplitCase{R"(a\ b \"c \\ \n)", Words{"a b", "\"c", "\\", "n"}},
                      SplitCase{R"(a"b c"'d e'f)", Words{"ab cd ef"}},
                      SplitCase{R"("" '' x"")", Words{"", "", "x"}}, SplitCase{"a\\\nb", Words{"a\nb"}},
                      SplitCase{"#x y#", Words{"#x", "y#"}},
                      SplitCase{"Caf\xC3\xA9 \\\xC3\xA9", Words{"Caf\xC3\xA9", "\xC3\xA9"}},
                      SplitCase{R"(a "b)", std::nullopt}, SplitCase{"a 'b", std::nullopt},
                      SplitCase{R"("a\")", std::nullopt}, SplitCase{"a\\", std::nullopt}));

}  // namespace
