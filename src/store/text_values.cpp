// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/text_values.hpp"

#include <cmath>
#include <limits>

#include "bandplan/text_input.hpp"

namespace store_detail {
namespace {
using Limits = std::numeric_limits<std::int64_t>;
// Both functions here turn a value from a file into a 64-bit whole number and a flag, and hold it
// at the nearer end of the range instead of overflowing.
constexpr double INT64_BOUND = 9223372036854775808.0;  // 2^63, exact in a double
}  // namespace

std::optional<WholeNumber> read_whole_text(std::string_view text) {
    text = trim_white_space(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    // Accumulated toward the sign so that the most negative value fits.
    std::int64_t value = 0;
    for (const char c : text) {
        const int digit = c - '0';
        // Tested before the multiplication, since signed overflow is undefined. For a last digit 8
        // the negative limit is (min + 8) / 10 = -922337203685477580, so the minimum itself still
        // passes.
        const bool fits =
            negative ? value >= (Limits::min() + digit) / 10 : value <= (Limits::max() - digit) / 10;
        if (!fits) return WholeNumber{negative ? Limits::min() : Limits::max(), false};
        value = value * 10 + (negative ? -digit : digit);
    }
    return WholeNumber{value, true};
}

WholeNumber truncated(double number) {
    const double whole = std::trunc(number);
    // NaN fails both comparisons, so the negated test catches it too and yields the maximum, out
    // of range.
    if (!(whole >= -INT64_BOUND && whole < INT64_BOUND)) {
        return {whole < 0 ? Limits::min() : Limits::max(), false};
    }
    return {static_cast<std::int64_t>(whole), true};
}

}  // namespace store_detail
