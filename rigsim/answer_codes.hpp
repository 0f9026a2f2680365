// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "civ/command_bytes.hpp"
#include "civ/frame.hpp"

// The radio's answers that carry no value: done, and refused.
inline const Bytes ACK{ANSWER_OK};
inline const Bytes NAK{ANSWER_NG};

// A switch's data byte: 00 off, 01 on; nothing for any other value.
inline std::optional<bool> switch_value(std::uint8_t byte) {
    if (byte > 0x01) return std::nullopt;
    return byte == 0x01;
}
