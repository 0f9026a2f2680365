// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

inline constexpr std::uint8_t RADIO_ADDR = 0x94;
inline constexpr std::uint8_t CTRL_ADDR = 0xE0;
inline constexpr int BAUD = 115200;
inline constexpr double POLL_SEC_FAST = 0.25;
inline constexpr double POLL_SEC_SLOW = 1.25;
