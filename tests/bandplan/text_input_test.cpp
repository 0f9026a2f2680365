// SPDX-License-Identifier: GPL-3.0-or-later
#include "bandplan/text_input.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "support/built_locale.hpp"

namespace {

// Checks the trimming of text and the strict reading of decimal numbers. A reading ends in one of
// three ways: a finite value, a signed infinity or zero when the number lies beyond the double
// range, or no value when the text is not a plain decimal. The last test repeats the reading under
// a locale with a decimal comma.
constexpr double INF = std::numeric_limits<double>::infinity();

TEST(TrimWhiteSpace, RemovesBlanksTabsAndLineBreaksAtTheEnds) {
    EXPECT_EQ(trim_white_space(" \t 7.0745 x\r\n"), "7.0745 x");
    EXPECT_EQ(trim_white_space(" \t\n"), "");
    EXPECT_EQ(trim_white_space(""), "");
}

struct ReadCase {
    const char* text;
    double value;
};
class ReadDecimal : public ::testing::TestWithParam<ReadCase> {};
TEST_P(ReadDecimal, ReadsTheNearestDouble) { EXPECT_EQ(read_decimal(GetParam().text), GetParam().value); }
// Digits are needed on only one side of the point, and leading zeros do not mean octal: 007 is
// seven.
INSTANTIATE_TEST_SUITE_P(Syntax, ReadDecimal,
                         ::testing::Values(ReadCase{"14.2", 14.2}, ReadCase{" 7.0745\t", 7.0745},
                                           ReadCase{"+1", 1.0}, ReadCase{"-1", -1.0}, ReadCase{".5", 0.5},
                                           ReadCase{"5.", 5.0}, ReadCase{"-.5", -0.5}, ReadCase{"1e1", 10.0},
                                           ReadCase{"1E+1", 10.0}, ReadCase{"25e-1", 2.5},
                                           ReadCase{"007", 7.0}, ReadCase{"0.1", 0.1}));

// Digits and exponent count together: 0.00000000000000001e325 is a finite 1e308 although its
// exponent alone is out of range, while thirty digits with e290 make about 1.2e319, an infinity.
// Exponents too long for an integer type must not wrap, and zero stays zero under any exponent.
// 2e-324 is less than half the smallest double above zero, so it rounds to 0.
INSTANTIATE_TEST_SUITE_P(BeyondTheDoubleRange, ReadDecimal,
                         ::testing::Values(ReadCase{"1e400", INF}, ReadCase{"-1e400", -INF},
                                           ReadCase{"1e-400", 0.0}, ReadCase{"2e-324", 0.0},
                                           ReadCase{"1e99999999999999999999999", INF},
                                           ReadCase{"-1e-99999999999999999999999", 0.0},
                                           ReadCase{"0e99999999999999999999", 0.0},
                                           ReadCase{"0.000000000000000000000000001e-300", 0.0},
                                           ReadCase{"123456789012345678901234567890e290", INF},
                                           ReadCase{"0.00000000000000001e325", 1e308}));

// Minus zero compares equal to zero, so the table cannot tell them apart; the sign bit can.
TEST(ReadDecimal, UnderflowKeepsTheSign) {
    const auto value = read_decimal("-1e-400");
    ASSERT_TRUE(value);
    EXPECT_TRUE(std::signbit(*value));
}

TEST(ReadDecimal, ManyDigitsBeforeTheExponent) {
    const std::string hundreds_of_zeros(400, '0');
    EXPECT_EQ(read_decimal("1" + hundreds_of_zeros), INF);
    // A one with 400 zeros times 1e-400 is exactly 1, so an early overflow in the digits must not
    // decide the result.
    EXPECT_EQ(read_decimal("1" + hundreds_of_zeros + "e-400"), 1.0);
    EXPECT_EQ(read_decimal("0." + hundreds_of_zeros + "1"), 0.0);
    EXPECT_EQ(read_decimal("0." + hundreds_of_zeros + "1e400"), 0.1);
}

// The whole text must be a decimal. This shuts out forms that the C library's parsers accept, such
// as hexadecimal, inf and nan, and also text that merely starts with a number, such as 14.2MHz.
TEST(ReadDecimal, RefusesEverythingElse) {
    for (const char* text :
         {"",      "   ",   "abc", "14,2",  "1,000.5", "inf",   "-inf",    "infinity", "nan", "NaN",
          "0x10",  "0x1p3", ".",   "+",     "-.",      "e5",    ".e5",     "1e",       "1e+", "1e5.5",
          "1.2.3", "++1",   "+-1", "1e+-1", "1 2",     "1_000", "14.2MHz", "14.2 MHz", "1d5", "- 1"}) {
        EXPECT_EQ(read_decimal(text), std::nullopt) << '"' << text << '"';
    }
}

// A comma-decimal locale, as a desktop session sets it, must not change the reading.
TEST(ReadDecimal, IgnoresTheProcessLocale) {
    const BuiltLocale german("de_DE");
    // Without this check and the next, the readings below could pass under the default decimal
    // point and prove nothing.
    ASSERT_TRUE(german.active());
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(read_decimal("14.2"), 14.2);
    EXPECT_EQ(read_decimal("14,2"), std::nullopt);
}

}  // namespace
