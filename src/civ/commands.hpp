// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "civ/command_bytes.hpp"
#include "civ/frame.hpp"

// The complete frames of every command the console sends the radio.

// Throws std::invalid_argument("Frequency must be positive") for a negative frequency.
Bytes set_frequency_frame(std::int64_t hz);
Bytes set_unselected_frequency_frame(std::int64_t hz);
// The mode must be a name of MODE_NAME_TO_CODE; a filter name outside the table sends FIL1.
Bytes set_mode_frame(std::string_view mode_name, std::string_view filter_name);
// The data bytes that set the data mode after DATA_MODE_READ: on (D1) with the filter, or off. A filter
// name outside the table keeps the filter in use.
std::array<std::uint8_t, 2> data_mode_bytes(bool on, std::string_view filter_name);
// Mode, data mode and filter of the VFO not in use, in one frame.
Bytes set_unselected_mode_frame(std::string_view mode_name, bool data, std::string_view filter_name);
// The level is clamped to 0..255.
Bytes set_level_frame(std::uint8_t subcmd, int level_0_255);
Bytes set_split_frame(bool on);
Bytes set_xfc_frame(bool on);
Bytes set_tx_frame(bool on);
// A TX ON or TX OFF frame, as set_tx_frame builds it.
bool is_tx_frame(std::span<const std::uint8_t> frame);
Bytes power_off_frame();
// A radio switched off sleeps with its serial port: a run of preamble bytes long enough to wake it
// (150 at 115200 baud), then the power-on command.
inline constexpr std::size_t POWER_ON_WAKE_UP_BYTES = 150;
Bytes power_on_frame();

enum class VfoAction : std::uint8_t {
    select_a = 0x00,
    select_b = 0x01,
    exchange = VFO_EXCHANGE,
    equalize = VFO_EQUALIZE
};
Bytes vfo_frame(VfoAction action);
