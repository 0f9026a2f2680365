// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Decimal digits, least significant first; 0 for an empty list.
std::int64_t decode_bcd_pairs_to_int(std::span<const int> digits_lsd_first);

// Five BCD bytes, least significant pair first. Only the first five bytes count.
std::optional<std::int64_t> decode_freq_bcd5_to_hz(std::span<const std::uint8_t> bytes);

// Throws std::invalid_argument("Frequency must be positive") for a negative frequency;
// 10^10 Hz and above are sent as their ten lowest digits.
std::array<std::uint8_t, 5> encode_frequency_to_bcd5(std::int64_t hz);

// Two BCD bytes, most significant first, 0000..0255. Only the first two bytes count.
std::optional<int> decode_level_bcd2_to_0_255(std::span<const std::uint8_t> bytes);

// Clamped to 0..255.
std::array<std::uint8_t, 2> encode_level_0_255_to_bcd2(int level);

// Data bytes after the meter sub-command: BCD when the first two are a level, else the last byte.
std::optional<int> decode_meter_0_255(std::span<const std::uint8_t> data);
