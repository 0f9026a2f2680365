// SPDX-License-Identifier: GPL-3.0-or-later
#include "civ/bcd.hpp"

#include <algorithm>
#include <stdexcept>

std::int64_t decode_bcd_pairs_to_int(std::span<const int> digits_lsd_first) {
    std::int64_t value = 0;
    for (auto it = digits_lsd_first.rbegin(); it != digits_lsd_first.rend(); ++it) {
        value = value * 10 + *it;
    }
    return value;
}

std::optional<std::int64_t> decode_freq_bcd5_to_hz(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 5) return std::nullopt;
    std::array<int, 10> digits{};
    for (std::size_t i = 0; i < 5; ++i) {
        const int low = bytes[i] & 0x0F;
        const int high = bytes[i] >> 4;
        if (low > 9 || high > 9) return std::nullopt;
        digits[2 * i] = low;
        digits[2 * i + 1] = high;
    }
    return decode_bcd_pairs_to_int(digits);
}

std::array<std::uint8_t, 5> encode_frequency_to_bcd5(std::int64_t hz) {
    if (hz < 0) throw std::invalid_argument("Frequency must be positive");
    std::array<std::uint8_t, 5> out{};
    for (auto& byte : out) {
        const int low = static_cast<int>(hz % 10);
        const int high = static_cast<int>(hz / 10 % 10);
        byte = static_cast<std::uint8_t>(high << 4 | low);
        hz /= 100;
    }
    return out;
}

std::optional<int> decode_level_bcd2_to_0_255(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2) return std::nullopt;
    const int digits[] = {bytes[0] >> 4, bytes[0] & 0x0F, bytes[1] >> 4, bytes[1] & 0x0F};
    if (std::ranges::any_of(digits, [](int d) { return d > 9; })) return std::nullopt;
    const int value = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    if (value > 255) return std::nullopt;
    return value;
}

std::array<std::uint8_t, 2> encode_level_0_255_to_bcd2(int level) {
    const int v = std::clamp(level, 0, 255);
    return {static_cast<std::uint8_t>(v / 100), static_cast<std::uint8_t>((v / 10 % 10) << 4 | v % 10)};
}

std::optional<int> decode_meter_0_255(std::span<const std::uint8_t> data) {
    if (data.size() >= 2) {
        if (const auto level = decode_level_bcd2_to_0_255(data)) return level;
    }
    if (data.empty()) return std::nullopt;
    return data.back();
}
