// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Without blanks, tabs and line breaks at either end.
std::string_view trim_white_space(std::string_view text);

// Letters A to Z in the other case; every other byte, UTF-8 included, unchanged. Unlike std::toupper
// these do not follow the process locale, under which "i" need not become "I".
std::string ascii_upper(std::string_view text);
std::string ascii_lower(std::string_view text);

// The decimal number syntax, white space at both ends ignored:
//   [+|-] (digits [. [digits]] | . digits) [(e|E) [+|-] digits]
// Gives the nearest double whatever the process locale; a magnitude beyond the double range reads as
// an infinity, one below it as zero. No value for any other text ("inf", "nan", "0x1", "14,2", "").
std::optional<double> read_decimal(std::string_view text);

// read_decimal, or the words for infinity ("inf", "infinity") and not-a-number ("nan") in any case,
// with an optional sign: the forms an operator may type where a float is read.
std::optional<double> read_float(std::string_view text);
