// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "civ/bcd_byte.hpp"
#include "civ/command_bytes.hpp"
#include "civ/frame.hpp"

// The receiver's and the antenna tuner's commands: what the console sends and the worker reads back.

// CMD_EXTENDED EXT_SETTING <item>: settings by number. The VOX delay in tenths of a second (one BCD byte,
// 00..20); the clock: date as YYYY MM DD, time as HH MM, the offset from UTC as HH MM and 00 ahead or 01
// behind, all BCD.
inline constexpr std::uint8_t VOX_DELAY_READ[] = {CMD_EXTENDED, EXT_SETTING, 0x01, 0x59};
inline constexpr int VOX_DELAY_MAX = 20;
inline constexpr std::uint8_t CLOCK_DATE_READ[] = {CMD_EXTENDED, EXT_SETTING, 0x00, 0x94};
inline constexpr std::uint8_t CLOCK_TIME_READ[] = {CMD_EXTENDED, EXT_SETTING, 0x00, 0x95};
inline constexpr std::uint8_t CLOCK_UTC_OFFSET_READ[] = {CMD_EXTENDED, EXT_SETTING, 0x00, 0x96};

inline constexpr int RIT_OFFSET_MAX_HZ = 9999;

// A set: the command that reads a value, followed by the value's data bytes (16 22 + 01 turns the
// noise blanker on; 21 00 + the offset's three bytes sets the offset).
Bytes set_frame(std::span<const std::uint8_t> read_command, std::span<const std::uint8_t> data);

// The offset's data bytes: two BCD bytes, least significant pair first, then 00 for + or 01 for −.
// Throws std::out_of_range beyond ±RIT_OFFSET_MAX_HZ; callers check first.
std::array<std::uint8_t, 3> encode_rit_offset(int hz);
// The first three bytes; none when a nibble is not a digit or the sign byte is neither 00 nor 01.
std::optional<int> decode_rit_offset(std::span<const std::uint8_t> bytes);
