// SPDX-License-Identifier: GPL-3.0-or-later
#include "civ/commands.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "civ/bcd.hpp"
#include "civ/modes.hpp"

namespace {
Bytes with_frequency(Bytes command, std::int64_t hz) {
    const auto digits = encode_frequency_to_bcd5(hz);
    command.insert(command.end(), digits.begin(), digits.end());
    return build_civ(command);
}

Bytes switch_frame(Bytes command, bool on) {
    command.push_back(on ? 0x01 : 0x00);
    return build_civ(command);
}
}  // namespace

Bytes set_frequency_frame(std::int64_t hz) { return with_frequency({CMD_SET_FREQ}, hz); }

Bytes set_unselected_frequency_frame(std::int64_t hz) {
    return with_frequency({CMD_VFO_FREQ, VFO_UNSELECTED}, hz);
}

namespace {
std::uint8_t mode_code(std::string_view mode_name) {
    const auto mode = MODE_NAME_TO_CODE.find(mode_name);
    if (mode == MODE_NAME_TO_CODE.end())
        throw std::invalid_argument("not a mode name");  // callers check first
    return mode->second;
}

std::optional<std::uint8_t> filter_code(std::string_view filter_name) {
    const auto filter = FILTER_NAME_TO_CODE.find(filter_name);
    if (filter == FILTER_NAME_TO_CODE.end()) return std::nullopt;
    return filter->second;
}
}  // namespace

Bytes set_mode_frame(std::string_view mode_name, std::string_view filter_name) {
    const std::uint8_t payload[] = {CMD_SET_MODE, mode_code(mode_name), filter_code(filter_name).value_or(1)};
    return build_civ(payload);
}

std::array<std::uint8_t, 2> data_mode_bytes(bool on, std::string_view filter_name) {
    return {std::uint8_t{on}, on ? filter_code(filter_name).value_or(0) : std::uint8_t{0}};
}

Bytes set_unselected_mode_frame(std::string_view mode_name, bool data, std::string_view filter_name) {
    const std::uint8_t payload[] = {CMD_VFO_MODE, VFO_UNSELECTED, mode_code(mode_name), std::uint8_t{data},
                                    filter_code(filter_name).value_or(1)};
    return build_civ(payload);
}

Bytes set_level_frame(std::uint8_t subcmd, int level_0_255) {
    const auto level = encode_level_0_255_to_bcd2(level_0_255);
    const std::uint8_t payload[] = {CMD_LEVEL, subcmd, level[0], level[1]};
    return build_civ(payload);
}

Bytes set_split_frame(bool on) { return switch_frame({CMD_SPLIT}, on); }
Bytes set_xfc_frame(bool on) { return switch_frame({CMD_TX_SWITCHES, TX_SWITCH_XFC}, on); }
Bytes set_tx_frame(bool on) { return switch_frame({CMD_TX_SWITCHES, TX_SWITCH_TX}, on); }

bool is_tx_frame(std::span<const std::uint8_t> frame) {
    return std::ranges::equal(frame, set_tx_frame(true)) || std::ranges::equal(frame, set_tx_frame(false));
}

Bytes power_off_frame() {
    static constexpr std::uint8_t payload[] = {CMD_POWER, POWER_SWITCH_OFF};
    return build_civ(payload);
}

Bytes power_on_frame() {
    static constexpr std::uint8_t payload[] = {CMD_POWER, POWER_SWITCH_ON};
    Bytes frame(POWER_ON_WAKE_UP_BYTES, CIV_PREAMBLE);
    const Bytes command = build_civ(payload);
    frame.insert(frame.end(), command.begin(), command.end());
    return frame;
}

Bytes vfo_frame(VfoAction action) {
    const std::uint8_t payload[] = {CMD_VFO, static_cast<std::uint8_t>(action)};
    return build_civ(payload);
}
