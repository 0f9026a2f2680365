// SPDX-License-Identifier: GPL-3.0-or-later
#include "bandplan/text_input.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

struct DecimalParts {
    std::string_view int_digits;
    std::string_view frac_digits;
    bool exponent_negative = false;
    std::string_view exponent_digits;
};

// Takes the first character off text when it is one of chars; '\0' when it is not.
char take_one_of(std::string_view& text, std::string_view chars) {
    if (text.empty() || chars.find(text.front()) == std::string_view::npos) return '\0';
    const char taken = text.front();
    text.remove_prefix(1);
    return taken;
}

std::string_view take_digits(std::string_view& text) {
    const auto end = std::min(text.find_first_not_of("0123456789"), text.size());
    const auto digits = text.substr(0, end);
    text.remove_prefix(end);
    return digits;
}

// The 26 letters from `from` onward moved to the same letters from `to`.
std::string with_letters_shifted(std::string_view text, char from, char to) {
    std::string shifted(text);
    for (char& c : shifted) {
        if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
    }
    return shifted;
}

// The unsigned part of the syntax, with nothing after it.
std::optional<DecimalParts> split_unsigned(std::string_view text) {
    DecimalParts parts;
    parts.int_digits = take_digits(text);
    if (take_one_of(text, ".")) parts.frac_digits = take_digits(text);
    if (parts.int_digits.empty() && parts.frac_digits.empty()) return std::nullopt;
    if (take_one_of(text, "eE")) {
        parts.exponent_negative = take_one_of(text, "+-") == '-';
        parts.exponent_digits = take_digits(text);
        if (parts.exponent_digits.empty()) return std::nullopt;
    }
    if (!text.empty()) return std::nullopt;
    return parts;
}

// For a nonzero number outside the double range: whether it lies above it rather than below.
// The power of ten of its leading digit decides; the exponent saturates rather than overflow.
bool above_double_range(const DecimalParts& parts) {
    constexpr std::int64_t EXPONENT_CAP = 1'000'000'000'000'000;
    std::int64_t exponent = 0;
    for (const char digit : parts.exponent_digits) {
        exponent = std::min(exponent * 10 + (digit - '0'), EXPONENT_CAP);
    }
    if (parts.exponent_negative) exponent = -exponent;
    const auto int_lead = parts.int_digits.find_first_not_of('0');
    const auto leading_power = int_lead != std::string_view::npos
                                   ? static_cast<std::int64_t>(parts.int_digits.size() - int_lead) - 1
                                   : -static_cast<std::int64_t>(parts.frac_digits.find_first_not_of('0')) - 1;
    return exponent + leading_power > 0;
}

}  // namespace

std::string_view trim_white_space(std::string_view text) {
    const auto first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);
}

std::string ascii_upper(std::string_view text) { return with_letters_shifted(text, 'a', 'A'); }

std::string ascii_lower(std::string_view text) { return with_letters_shifted(text, 'A', 'a'); }

std::optional<double> read_decimal(std::string_view text) {
    text = trim_white_space(text);
    const bool negative = take_one_of(text, "+-") == '-';
    const auto parts = split_unsigned(text);
    if (!parts) return std::nullopt;
    // from_chars reads the "C" syntax under every locale; it reports over- and underflow alike.
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        value = above_double_range(*parts) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc{}) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<double> read_float(std::string_view text) {
    if (const auto number = read_decimal(text)) return number;
    std::string_view word = trim_white_space(text);
    const char sign = take_one_of(word, "+-");
    const std::string lower = ascii_lower(word);
    if (lower == "inf" || lower == "infinity") {
        return sign == '-' ? -std::numeric_limits<double>::infinity()
                           : std::numeric_limits<double>::infinity();
    }
    if (lower == "nan") return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}
