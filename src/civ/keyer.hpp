// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "civ/frame.hpp"

// The radio's CW keyer: text to send, its speed, pitch and break-in.
inline constexpr std::uint8_t CMD_SEND_CW = 0x17;  // up to 30 characters of text
inline constexpr std::uint8_t CW_STOP = 0xFF;      // the one data byte that stops sending at once
inline constexpr std::uint8_t LEVEL_CW_PITCH = 0x09;
inline constexpr std::uint8_t LEVEL_KEY_SPEED = 0x0C;
inline constexpr std::uint8_t LEVEL_BREAK_IN_DELAY = 0x0F;
inline constexpr std::uint8_t FUNC_BREAK_IN = 0x47;  // 00 off, 01 semi, 02 full
inline constexpr int BREAK_IN_OFF = 0;
inline constexpr int BREAK_IN_SEMI = 1;
inline constexpr int BREAK_IN_FULL = 2;

// The text's bytes as they are; the caller has checked and split it.
Bytes cw_text_frame(std::string_view text);
Bytes cw_stop_frame();
// A text or stop frame: it keys the transmitter, so it goes ahead of the queue like TX frames.
bool is_cw_frame(std::span<const std::uint8_t> frame);
