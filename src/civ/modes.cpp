// SPDX-License-Identifier: GPL-3.0-or-later
#include "civ/modes.hpp"

#include <cstdio>

namespace {
NameToCode inverted(const std::map<std::uint8_t, std::string>& table) {
    NameToCode out;
    for (const auto& [code, name] : table) out.emplace(name, code);
    return out;
}
}  // namespace

const NameToCode MODE_NAME_TO_CODE = inverted(MODE_MAP);
const NameToCode FILTER_NAME_TO_CODE = inverted(FILTER_MAP);

std::string mode_name_for_code(std::uint8_t code) {
    if (const auto it = MODE_MAP.find(code); it != MODE_MAP.end()) return it->second;
    char text[5];
    std::snprintf(text, sizeof text, "0x%02X", code);
    return text;
}

std::optional<std::string> filter_name_for_code(std::uint8_t code) {
    if (const auto it = FILTER_MAP.find(code); it != FILTER_MAP.end()) return it->second;
    return std::nullopt;
}

std::optional<Mode26> decode_mode26(std::span<const std::uint8_t> payload) {
    if (payload.size() < 3 || payload[0] != 0x26) return std::nullopt;
    Mode26 result{payload[1], mode_name_for_code(payload[2]), std::nullopt, std::nullopt};
    if (payload.size() >= 4 && payload[3] <= 0x01) result.data = payload[3] == 0x01;
    if (payload.size() >= 5) result.filter = filter_name_for_code(payload[4]);
    return result;
}
