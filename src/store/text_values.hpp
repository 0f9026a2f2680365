// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Internal to the store library.
namespace store_detail {

// A whole number read from a file; a value beyond the 64-bit range is held at the nearer end.
struct WholeNumber {
    std::int64_t value;
    bool in_range;
};

// An optional sign and decimal digits, white space allowed around them; none for any other text.
std::optional<WholeNumber> read_whole_text(std::string_view text);

// The number with its fraction dropped toward zero.
WholeNumber truncated(double number);

}  // namespace store_detail
