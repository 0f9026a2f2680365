// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers in protocol text, whatever the C library's locale: '.' is written, '.' and ',' are read.
std::optional<double> read_number(std::string_view text);
// A whole number of hertz, rounded from a decimal text; empty outside the 64-bit range.
std::optional<std::int64_t> read_hz(std::string_view text);
std::string fixed6(double value);
