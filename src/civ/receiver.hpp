// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "civ/frame.hpp"

// The receiver's and the antenna tuner's commands: what the console sends and the worker reads back.

// Sub-commands of 0x16, the function switches and choices.
inline constexpr std::uint8_t FUNC_PREAMP = 0x02;  // 00 off, 01 P.AMP1, 02 P.AMP2
inline constexpr std::uint8_t FUNC_AGC = 0x12;     // 01 fast, 02 mid, 03 slow
inline constexpr std::uint8_t FUNC_NB = 0x22;
inline constexpr std::uint8_t FUNC_NR = 0x40;
inline constexpr std::uint8_t FUNC_AUTO_NOTCH = 0x41;
inline constexpr std::uint8_t FUNC_COMP = 0x44;
inline constexpr std::uint8_t FUNC_MANUAL_NOTCH = 0x48;
// The transmitter's and the front panel's switches.
inline constexpr std::uint8_t FUNC_REPEATER_TONE = 0x42;
inline constexpr std::uint8_t FUNC_TONE_SQUELCH = 0x43;
inline constexpr std::uint8_t FUNC_MONITOR = 0x45;
inline constexpr std::uint8_t FUNC_VOX = 0x46;
inline constexpr std::uint8_t FUNC_DIAL_LOCK = 0x50;

// Level sub-commands of 0x14 that the receiver adds.
inline constexpr std::uint8_t LEVEL_RF_GAIN = 0x02;
inline constexpr std::uint8_t LEVEL_NR = 0x06;
inline constexpr std::uint8_t LEVEL_NB = 0x12;
inline constexpr std::uint8_t LEVEL_SQUELCH = 0x03;
inline constexpr std::uint8_t LEVEL_MONITOR = 0x15;
inline constexpr std::uint8_t LEVEL_VOX_GAIN = 0x16;
inline constexpr std::uint8_t LEVEL_ANTI_VOX = 0x17;

// 1A 05 <item>: settings by number. The VOX delay in tenths of a second (one BCD byte, 00..20); the
// clock: date as YYYY MM DD, time as HH MM, the offset from UTC as HH MM and 00 ahead or 01 behind, all BCD.
inline constexpr std::uint8_t VOX_DELAY_READ[] = {0x1A, 0x05, 0x01, 0x59};
inline constexpr int VOX_DELAY_MAX = 20;
inline constexpr std::uint8_t CLOCK_DATE_READ[] = {0x1A, 0x05, 0x00, 0x94};
inline constexpr std::uint8_t CLOCK_TIME_READ[] = {0x1A, 0x05, 0x00, 0x95};
inline constexpr std::uint8_t CLOCK_UTC_OFFSET_READ[] = {0x1A, 0x05, 0x00, 0x96};

inline constexpr std::uint8_t CMD_ATTENUATOR = 0x11;  // the attenuation in dB as one BCD byte
inline constexpr std::uint8_t CMD_RIT = 0x21;
inline constexpr std::uint8_t RIT_OFFSET = 0x00;  // one offset serves RIT and ΔTX
inline constexpr std::uint8_t RIT_ON = 0x01;
inline constexpr std::uint8_t DELTA_TX_ON = 0x02;
inline constexpr int RIT_OFFSET_MAX_HZ = 9999;

inline constexpr std::uint8_t CMD_TX_SWITCHES = 0x1C;
inline constexpr std::uint8_t TX_SWITCH_TUNER = 0x01;  // 00 off, 01 on, 02 tuning (or start tuning)
inline constexpr std::uint8_t TUNER_TUNING = 0x02;

// A set: the command that reads a value, followed by the value's data bytes (16 22 + 01 turns the
// noise blanker on; 21 00 + the offset's three bytes sets the offset).
Bytes set_frame(std::span<const std::uint8_t> read_command, std::span<const std::uint8_t> data);

// The offset's data bytes: two BCD bytes, least significant pair first, then 00 for + or 01 for −.
// Throws std::out_of_range beyond ±RIT_OFFSET_MAX_HZ; callers check first.
std::array<std::uint8_t, 3> encode_rit_offset(int hz);
// The first three bytes; none when a nibble is not a digit or the sign byte is neither 00 nor 01.
std::optional<int> decode_rit_offset(std::span<const std::uint8_t> bytes);
// One BCD byte 00..99: the tens digit in the high nibble. Decoding gives none for a nibble above 9.
std::uint8_t encode_bcd_byte(int two_digits);
std::optional<int> decode_bcd_byte(std::uint8_t byte);
