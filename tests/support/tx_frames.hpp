// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The transmitter's and the keyer's frames as they reach the radio, in hex.
inline constexpr auto TX_ON = "FE FE 94 E0 1C 00 01 FD";
inline constexpr auto TX_OFF = "FE FE 94 E0 1C 00 00 FD";
inline constexpr auto CW_STOP_FRAME = "FE FE 94 E0 17 FF FD";  // the keyer stops sending at once
