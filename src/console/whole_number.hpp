// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A spin box's text as a whole number: digits with an optional sign, or a decimal number cut toward
// zero ("55.9" gives 55, "1e2" gives 100); blanks around it allowed. No value for any other text,
// nor for one beyond the 64-bit range.
std::optional<std::int64_t> read_whole_number(std::string_view text);

// Strictly an optional sign and decimal digits ("+0500" gives 500); blanks around it allowed.
std::optional<std::int64_t> read_signed_digits(std::string_view text);

// a + b, or none when the sum lies outside the 64-bit range.
std::optional<std::int64_t> checked_sum(std::int64_t a, std::int64_t b);
