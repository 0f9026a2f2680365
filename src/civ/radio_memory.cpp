// SPDX-License-Identifier: GPL-3.0-or-later
#include "civ/radio_memory.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "civ/bcd.hpp"
#include "civ/bcd_byte.hpp"
#include "civ/modes.hpp"

namespace {
constexpr std::size_t SETTING_BYTES = 14;  // frequency 5, mode, filter, data/tone, tone 3, squelch 3
constexpr std::size_t CHANNEL_HEAD = 4;    // 1A 00 and the channel's two BCD bytes
constexpr std::size_t CHANNEL_BYTES = CHANNEL_HEAD + 1 + 2 * SETTING_BYTES + MEMORY_NAME_CHARS;
constexpr std::size_t REGISTER_HEAD = 4;  // 1A 01, band, register
constexpr std::size_t REGISTER_BYTES = REGISTER_HEAD + SETTING_BYTES;
constexpr std::uint8_t TONE_TYPES = 3;
constexpr std::uint8_t SELECT_VALUES = 4;
constexpr int GENERAL_BAND = 11;  // outside every amateur band

struct StackBand {
    std::string_view name;
    std::int64_t low_hz, high_hz;  // inclusive
};
constexpr std::array<StackBand, 10> STACK_BANDS{{
    {"160m", 1'800'000, 1'999'999},
    {"80m", 3'400'000, 4'099'999},
    {"40m", 6'900'000, 7'499'999},
    {"30m", 9'900'000, 10'499'999},
    {"20m", 13'900'000, 14'499'999},
    {"17m", 17'900'000, 18'499'999},
    {"15m", 20'900'000, 21'499'999},
    {"12m", 24'400'000, 25'099'999},
    {"10m", 28'000'000, 29'999'999},
    {"6m", 50'000'000, 54'000'000},
}};

std::optional<std::uint8_t> stack_code_where(auto matches) {
    const auto found = std::ranges::find_if(STACK_BANDS, matches);
    if (found == STACK_BANDS.end()) return std::nullopt;
    return bcd_byte(static_cast<int>(found - STACK_BANDS.begin()) + 1);
}

// Four BCD digits, most significant pair first, as two bytes.
std::optional<int> bcd4_value(std::uint8_t high, std::uint8_t low) {
    const auto h = bcd_byte_value(high), l = bcd_byte_value(low);
    if (!h || !l) return std::nullopt;
    return *h * 100 + *l;
}

void put_bcd4(Bytes& out, int value) {
    out.push_back(bcd_byte(value / 100));
    out.push_back(bcd_byte(value % 100));
}

// A tone as three BCD bytes, most significant first: 00 08 85 is 88.5 Hz.
std::optional<int> tone_value(std::span<const std::uint8_t> bytes) {
    int value = 0;
    for (const std::uint8_t byte : bytes) {
        const auto pair = bcd_byte_value(byte);
        if (!pair) return std::nullopt;
        value = value * 100 + *pair;
    }
    return value;
}

void put_tone(Bytes& out, int dhz) {
    out.push_back(bcd_byte(dhz / 10000));
    put_bcd4(out, dhz % 10000);
}

void put_setting(Bytes& out, const MemorySetting& s) {
    const auto freq = encode_frequency_to_bcd5(s.hz);
    out.insert(out.end(), freq.begin(), freq.end());
    out.push_back(s.mode);
    out.push_back(s.filter);
    out.push_back(static_cast<std::uint8_t>((s.data_mode ? 0x10 : 0x00) | s.tone_type));
    put_tone(out, s.tone_dhz);
    put_tone(out, s.tsql_dhz);
}

std::optional<MemorySetting> parse_setting(std::span<const std::uint8_t> b) {
    const auto hz = decode_freq_bcd5_to_hz(b);
    const std::uint8_t data = b[7] >> 4, tone_type = b[7] & 0x0F;
    const auto tone = tone_value(b.subspan(8, 3)), tsql = tone_value(b.subspan(11, 3));
    if (!hz || !MODE_MAP.contains(b[5]) || !FILTER_MAP.contains(b[6]) || data > 1 ||
        tone_type >= TONE_TYPES || !tone || !tsql)
        return std::nullopt;
    return MemorySetting{*hz, b[5], b[6], data == 1, tone_type, *tone, *tsql};
}
}  // namespace

bool valid_channel(int channel) { return channel >= FIRST_CHANNEL && channel <= CHANNEL_P2; }

std::string channel_label(int channel) {
    if (channel == CHANNEL_P1) return "P1";
    if (channel == CHANNEL_P2) return "P2";
    return std::to_string(channel);
}

bool valid_memory_name(std::string_view name) {
    return name.size() <= MEMORY_NAME_CHARS &&
           std::ranges::all_of(name, [](char c) { return c >= 0x20 && c <= 0x7E; });
}

Bytes memory_read_payload(int channel) {
    Bytes out{CMD_EXTENDED, MEMORY_CHANNEL};
    put_bcd4(out, channel);
    return out;
}

Bytes memory_write_payload(const MemoryChannel& channel) {
    Bytes out = memory_read_payload(channel.channel);
    if (!channel.content) {
        out.push_back(BLANK_CHANNEL);
        return out;
    }
    const MemoryContent& c = *channel.content;
    out.push_back(static_cast<std::uint8_t>((c.split ? 0x10 : 0x00) | c.select));
    put_setting(out, c.rx);
    put_setting(out, c.tx);
    std::string name = c.name;
    name.resize(MEMORY_NAME_CHARS, ' ');
    out.insert(out.end(), name.begin(), name.end());
    return out;
}

std::optional<int> memory_payload_channel(std::span<const std::uint8_t> payload) {
    if (payload.size() < CHANNEL_HEAD || payload[0] != CMD_EXTENDED || payload[1] != MEMORY_CHANNEL)
        return std::nullopt;
    const auto channel = bcd4_value(payload[2], payload[3]);
    if (!channel || !valid_channel(*channel)) return std::nullopt;
    return channel;
}

std::optional<MemoryChannel> parse_memory_answer(std::span<const std::uint8_t> payload) {
    const auto channel = memory_payload_channel(payload);
    if (!channel) return std::nullopt;
    if (payload.size() == CHANNEL_HEAD + 1 && payload[CHANNEL_HEAD] == BLANK_CHANNEL)
        return MemoryChannel{*channel, std::nullopt};
    if (payload.size() != CHANNEL_BYTES) return std::nullopt;
    const std::uint8_t split = payload[CHANNEL_HEAD] >> 4, select = payload[CHANNEL_HEAD] & 0x0F;
    const auto rx = parse_setting(payload.subspan(CHANNEL_HEAD + 1, SETTING_BYTES));
    const auto tx = parse_setting(payload.subspan(CHANNEL_HEAD + 1 + SETTING_BYTES, SETTING_BYTES));
    std::string name(payload.end() - MEMORY_NAME_CHARS, payload.end());
    if (split > 1 || select >= SELECT_VALUES || !rx || !tx || !valid_memory_name(name)) return std::nullopt;
    name.erase(name.find_last_not_of(' ') + 1);
    return MemoryChannel{*channel, MemoryContent{select, split == 1, *rx, *tx, std::move(name)}};
}

std::optional<std::uint8_t> band_stack_code(std::string_view band_name) {
    return stack_code_where([&](const StackBand& band) { return band.name == band_name; });
}

std::optional<std::uint8_t> band_stack_code_for_hz(std::int64_t hz) {
    return stack_code_where([&](const StackBand& band) { return hz >= band.low_hz && hz <= band.high_hz; });
}

Bytes band_stack_read_payload(std::uint8_t band, int reg) {
    return {CMD_EXTENDED, BAND_STACK, band, bcd_byte(reg)};
}

Bytes band_stack_write_payload(const BandStackRegister& reg) {
    Bytes out = band_stack_read_payload(reg.band, reg.reg);
    put_setting(out, reg.setting);
    return out;
}

std::optional<BandStackRegister> band_stack_payload_register(std::span<const std::uint8_t> payload) {
    if (payload.size() < REGISTER_HEAD || payload[0] != CMD_EXTENDED || payload[1] != BAND_STACK)
        return std::nullopt;
    const auto band = bcd_byte_value(payload[2]);
    const auto reg = bcd_byte_value(payload[3]);
    if (!band || *band < 1 || *band > GENERAL_BAND || !reg || *reg < NEWEST_REGISTER ||
        *reg > OLDEST_REGISTER)
        return std::nullopt;
    return BandStackRegister{payload[2], *reg, {}};
}

std::optional<BandStackRegister> parse_band_stack_answer(std::span<const std::uint8_t> payload) {
    auto reg = band_stack_payload_register(payload);
    if (!reg || payload.size() != REGISTER_BYTES) return std::nullopt;
    const auto setting = parse_setting(payload.subspan(REGISTER_HEAD));
    if (!setting) return std::nullopt;
    reg->setting = *setting;
    return reg;
}

bool is_memory_payload(std::span<const std::uint8_t> payload) {
    return payload.size() >= 2 && payload[0] == CMD_EXTENDED &&
           (payload[1] == MEMORY_CHANNEL || payload[1] == BAND_STACK);
}
