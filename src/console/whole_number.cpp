// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/whole_number.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "bandplan/text_input.hpp"

namespace {
constexpr double INT64_BOUND = 9223372036854775808.0;  // 2^63
}

std::optional<std::int64_t> read_signed_digits(std::string_view text) {
    text = trim_white_space(text);
    const bool plus = text.starts_with('+');
    if (plus) text.remove_prefix(1);
    if (plus && text.starts_with('-')) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> read_whole_number(std::string_view text) {
    if (const auto digits = read_signed_digits(text)) return digits;
    const auto number = read_decimal(text);
    if (!number) return std::nullopt;
    const double whole = std::trunc(*number);
    if (!(whole > -INT64_BOUND && whole < INT64_BOUND)) return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

std::optional<std::int64_t> checked_sum(std::int64_t a, std::int64_t b) {
    using Limits = std::numeric_limits<std::int64_t>;
    if (b > 0 ? a > Limits::max() - b : a < Limits::min() - b) return std::nullopt;
    return a + b;
}
