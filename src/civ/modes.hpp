// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "civ/command_bytes.hpp"

inline const std::map<std::uint8_t, std::string> MODE_MAP{
    {0x00, "LSB"},  {0x01, "USB"}, {0x02, "AM"},   {0x03, "CW"},
    {0x04, "RTTY"}, {0x05, "FM"},  {0x07, "CW-R"}, {0x08, "RTTY-R"},
};

inline const std::map<std::uint8_t, std::string> FILTER_MAP{{1, "FIL1"}, {2, "FIL2"}, {3, "FIL3"}};

using NameToCode = std::map<std::string, std::uint8_t, std::less<>>;
extern const NameToCode MODE_NAME_TO_CODE;
extern const NameToCode FILTER_NAME_TO_CODE;

// The table's name, or "0x" and two upper-case hex digits for a code outside MODE_MAP.
std::string mode_name_for_code(std::uint8_t code);

std::optional<std::string> filter_name_for_code(std::uint8_t code);

// The read of the data mode of the VFO in use; its answer and a set add 00 00 off, or 01 (D1) and the
// filter (00 keeps the one in use).
inline constexpr std::uint8_t DATA_MODE_READ[] = {CMD_EXTENDED, EXT_DATA_MODE};

struct Mode26 {
    std::uint8_t selector;  // 0 selected VFO, 1 unselected; other values returned as they came
    std::string mode;
    std::optional<std::string> filter;
    std::optional<bool> data;  // data mode on; none for a data byte other than 00 or 01
};

// The whole payload of a 0x26 reply, command byte first.
std::optional<Mode26> decode_mode26(std::span<const std::uint8_t> payload);
