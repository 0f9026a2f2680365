// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "civ/command_bytes.hpp"
#include "civ/frame.hpp"

// The radio's CW keyer: text to send, and the break-in settings of FUNC_BREAK_IN.
inline constexpr int BREAK_IN_OFF = 0;
inline constexpr int BREAK_IN_SEMI = 1;
inline constexpr int BREAK_IN_FULL = 2;

// The text's bytes as they are; the caller has checked and split it.
Bytes cw_text_frame(std::string_view text);
Bytes cw_stop_frame();
// A text or stop frame: it keys the transmitter, so it goes ahead of the queue like TX frames.
bool is_cw_frame(std::span<const std::uint8_t> frame);
