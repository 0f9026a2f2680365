// SPDX-License-Identifier: GPL-3.0-or-later
#include "civ/receiver.hpp"

#include <cstdlib>
#include <stdexcept>

Bytes set_frame(std::span<const std::uint8_t> read_command, std::span<const std::uint8_t> data) {
    Bytes payload(read_command.begin(), read_command.end());
    payload.insert(payload.end(), data.begin(), data.end());
    return build_civ(payload);
}

std::array<std::uint8_t, 3> encode_rit_offset(int hz) {
    if (hz < -RIT_OFFSET_MAX_HZ || hz > RIT_OFFSET_MAX_HZ)
        throw std::out_of_range("RIT offset beyond ±9999 Hz");
    const int size = std::abs(hz);
    return {bcd_byte(size % 100), bcd_byte(size / 100), static_cast<std::uint8_t>(hz < 0 ? 0x01 : 0x00)};
}

std::optional<int> decode_rit_offset(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 3 || bytes[2] > 0x01) return std::nullopt;
    const auto low = bcd_byte_value(bytes[0]);
    const auto high = bcd_byte_value(bytes[1]);
    if (!low || !high) return std::nullopt;
    const int size = *high * 100 + *low;
    return bytes[2] == 0x01 ? -size : size;
}
