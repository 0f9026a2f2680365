// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/numbers.hpp"

#include <charconv>
#include <cmath>

namespace {
constexpr std::size_t LONGEST_NUMBER = 64;
}

std::optional<double> read_number(std::string_view text) {
    if (text.empty() || text.size() > LONGEST_NUMBER) return std::nullopt;
    std::string dotted(text);
    for (char& c : dotted) {
        if (c == ',') c = '.';
    }
    if (dotted.front() == '+') dotted.erase(0, 1);
    double value = 0;
    const char* end = dotted.data() + dotted.size();
    const auto [stop, error] = std::from_chars(dotted.data(), end, value, std::chars_format::general);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::int64_t> read_hz(std::string_view text) {
    const auto value = read_number(text);
    // 2^62 keeps the rounded double well inside the 64-bit range.
    if (!value || std::fabs(*value) >= 4.6e18) return std::nullopt;
    return std::llround(*value);
}

std::string fixed6(double value) {
    char buffer[LONGEST_NUMBER];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return error == std::errc() ? std::string(buffer, end) : "0.000000";
}
