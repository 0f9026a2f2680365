// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "civ/civ_constants.hpp"

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t CIV_PREAMBLE = 0xFE;
inline constexpr std::uint8_t CIV_END = 0xFD;

// Without a preamble, a buffer longer than this is cut to its last MAX_GARBAGE_KEPT bytes;
// a preamble that sees no end byte within this many bytes is given up.
inline constexpr std::size_t MAX_PENDING_BYTES = 4096;
inline constexpr std::size_t MAX_GARBAGE_KEPT = 128;

Bytes build_civ(std::span<const std::uint8_t> command, unsigned dest = RADIO_ADDR, unsigned src = CTRL_ADDR);

// Takes every complete frame off the front of the receive buffer, in stream order.
std::vector<Bytes> extract_frames(Bytes& rolling);

struct CivFrame {
    std::uint8_t dest;
    std::uint8_t src;
    Bytes payload;  // command byte first, never empty
};

std::optional<CivFrame> parse_civ_frame(std::span<const std::uint8_t> frame);

// The preamble bytes a frame starts with, and the frame from its last two of them on: a frame led by a
// wake-up run.
std::size_t leading_preamble_bytes(std::span<const std::uint8_t> frame);
std::span<const std::uint8_t> without_wake_up(std::span<const std::uint8_t> frame);

// "FE FE 94 E0 03 FD": two upper-case hex digits a byte, separated by blanks.
std::string bytes_to_hex(std::span<const std::uint8_t> bytes);
