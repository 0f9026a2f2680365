// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "civ/command_bytes.hpp"
#include "civ/frame.hpp"

// The radio's own memory channels (1A 00) and band-stacking registers (1A 01).
inline constexpr std::uint8_t BLANK_CHANNEL = 0xFF;  // after the channel: it holds nothing

inline constexpr int FIRST_CHANNEL = 1;
inline constexpr int LAST_NUMBERED_CHANNEL = 99;
inline constexpr int CHANNEL_P1 = 100;  // the scan edges
inline constexpr int CHANNEL_P2 = 101;
inline constexpr std::size_t MEMORY_NAME_CHARS = 10;

inline constexpr int NEWEST_REGISTER = 1;
inline constexpr int OLDEST_REGISTER = 3;
inline constexpr std::size_t MEMORY_READ_BYTES = 4;  // 1A 00 <channel> and 1A 01 <band> <register> alike

// Whether a payload is the radio's memory traffic (1A 00, 1A 01), read or write.
bool is_memory_payload(std::span<const std::uint8_t> payload);

// One setting block of a channel or register: frequency, mode, filter, data mode and tones.
struct MemorySetting {
    std::int64_t hz = 0;
    std::uint8_t mode = 0x01;  // CI-V mode code
    std::uint8_t filter = 1;
    bool data_mode = false;
    std::uint8_t tone_type = 0;  // 0 off, 1 repeater tone, 2 tone squelch
    int tone_dhz = 885;          // tenths of hertz: 885 is 88.5 Hz
    int tsql_dhz = 885;
    bool operator==(const MemorySetting&) const = default;
};

struct MemoryContent {
    std::uint8_t select = 0;  // scan select 0..3
    bool split = false;
    MemorySetting rx;
    MemorySetting tx;  // the transmit setting of a split channel
    std::string name;  // trailing blanks dropped
    bool operator==(const MemoryContent&) const = default;
};

struct MemoryChannel {
    int channel;
    std::optional<MemoryContent> content;  // none: the channel is blank
    bool operator==(const MemoryChannel&) const = default;
};

bool valid_channel(int channel);
// "1".."99", "P1", "P2".
std::string channel_label(int channel);
// Printable ASCII, at most MEMORY_NAME_CHARS.
bool valid_memory_name(std::string_view name);

// Payloads, command byte first. A write's content must have a valid name and frequency.
Bytes memory_read_payload(int channel);
Bytes memory_write_payload(const MemoryChannel& channel);  // a blank channel writes the clear
// A channel's answer (1A 00 <channel> ...); nothing for a malformed one.
std::optional<MemoryChannel> parse_memory_answer(std::span<const std::uint8_t> payload);
// The channel a 1A 00 payload is about, or nothing.
std::optional<int> memory_payload_channel(std::span<const std::uint8_t> payload);

// Band codes of the band-stacking registers, by band name ("160m" 01 ... "6m" 10), and by frequency as
// the radio's band keys reckon it (01 is 1.8 to 1.999999 MHz, ... 10 is 50 to 54 MHz).
std::optional<std::uint8_t> band_stack_code(std::string_view band_name);
std::optional<std::uint8_t> band_stack_code_for_hz(std::int64_t hz);

struct BandStackRegister {
    std::uint8_t band;  // band code
    int reg;            // NEWEST_REGISTER..OLDEST_REGISTER
    MemorySetting setting;
    bool operator==(const BandStackRegister&) const = default;
};

Bytes band_stack_read_payload(std::uint8_t band, int reg);
Bytes band_stack_write_payload(const BandStackRegister& reg);
std::optional<BandStackRegister> parse_band_stack_answer(std::span<const std::uint8_t> payload);
// The register a 1A 01 payload is about (its setting left at the default), or nothing.
std::optional<BandStackRegister> band_stack_payload_register(std::span<const std::uint8_t> payload);
