// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

// One BCD byte, two decimal digits: 0x11 is 11.
inline std::optional<int> bcd_byte_value(std::uint8_t byte) {
    const int high = byte >> 4, low = byte & 0x0F;
    if (high > 9 || low > 9) return std::nullopt;
    return high * 10 + low;
}

// 0..99 as one BCD byte.
inline std::uint8_t bcd_byte(int value) {
    return static_cast<std::uint8_t>((value / 10 % 10) << 4 | value % 10);
}
