// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated radio's memory channels and band-stacking registers.
#include <charconv>

#include "civ/modes.hpp"
#include "rigsim/answer_codes.hpp"
#include "rigsim/sim_radio.hpp"

namespace {
MemoryContent simplex(std::int64_t hz, std::uint8_t mode, std::uint8_t filter, std::string name) {
    const MemorySetting setting{hz, mode, filter};
    return {0, false, setting, setting, std::move(name)};
}

std::string hz_text(std::int64_t hz) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, hz).ptr;
    return std::string(text, end);
}
}  // namespace

std::map<int, MemoryContent> sim_filled_channels() {
    MemoryContent split = simplex(14'195'000, 0x01, 1, "DX SPLIT");
    split.split = true;
    split.tx.hz = 14'200'000;
    return {
        {1, simplex(7'100'000, 0x00, 2, "40M NET")},
        {2, simplex(14'230'000, 0x01, 1, "SSTV")},
        {3, simplex(10'116'000, 0x03, 2, "QRP CW")},
        {4, simplex(14'074'000, 0x01, 1, "FT8 20")},
        {5, split},
        {10, simplex(28'400'000, 0x01, 3, "10M")},
        {CHANNEL_P1, simplex(14'000'000, 0x03, 1, "")},
        {CHANNEL_P2, simplex(14'350'000, 0x01, 1, "")},
    };
}

std::map<std::uint8_t, std::array<MemorySetting, 3>> sim_band_stacks() {
    const std::pair<std::uint8_t, MemorySetting> newest[] = {
        {0x01, {1'840'000, 0x00, 1}},  {0x02, {3'573'000, 0x00, 1}},  {0x03, {7'074'000, 0x00, 1}},
        {0x04, {10'136'000, 0x01, 1}}, {0x05, {14'074'000, 0x01, 1}}, {0x06, {18'100'000, 0x01, 1}},
        {0x07, {21'074'000, 0x01, 1}}, {0x08, {24'915'000, 0x01, 1}}, {0x09, {28'074'000, 0x01, 1}},
        {0x10, {50'313'000, 0x01, 1}}, {0x11, {5'000'000, 0x02, 2}},
    };
    std::map<std::uint8_t, std::array<MemorySetting, 3>> stacks;
    for (const auto& [band, setting] : newest) stacks[band] = {setting, setting, setting};
    return stacks;
}

std::optional<std::string> SimRadio::show_channel(int channel) const {
    if (!valid_channel(channel)) return std::nullopt;
    std::string line = "CHANNEL " + channel_label(channel);
    const auto found = state_.channels.find(channel);
    if (found == state_.channels.end()) return line + " BLANK";
    const MemoryContent& c = found->second;
    line += " " + hz_text(c.rx.hz) + " " + mode_name_for_code(c.rx.mode) + " " +
            filter_name_for_code(c.rx.filter).value_or("?");
    if (c.split) line += " SPLIT " + hz_text(c.tx.hz);
    if (!c.name.empty()) line += " " + c.name;
    return line;
}

// 1A 00 reads, writes or clears a channel; 1A 01 reads or writes a band-stacking register. A write the
// radio cannot take is refused whole.
Bytes SimRadio::answer_memory(const Bytes& payload) {
    if (payload.size() < MEMORY_READ_BYTES) return NAK;
    if (payload[1] == MEMORY_CHANNEL) {
        const auto channel = memory_payload_channel(payload);
        if (!channel) return NAK;
        if (payload.size() == MEMORY_READ_BYTES) {
            const auto found = state_.channels.find(*channel);
            return memory_write_payload({*channel, found == state_.channels.end()
                                                       ? std::nullopt
                                                       : std::optional<MemoryContent>(found->second)});
        }
        const auto written = parse_memory_answer(payload);
        if (!written) return NAK;
        if (written->content)
            state_.channels[*channel] = *written->content;
        else
            state_.channels.erase(*channel);
        return ACK;
    }
    if (payload[1] == BAND_STACK) {
        if (payload.size() == MEMORY_READ_BYTES) {
            auto asked = band_stack_payload_register(payload);
            if (!asked) return NAK;
            asked->setting = state_.band_stacks[asked->band][asked->reg - 1];
            return band_stack_write_payload(*asked);
        }
        const auto written = parse_band_stack_answer(payload);
        if (!written) return NAK;
        state_.band_stacks[written->band][written->reg - 1] = written->setting;
        return ACK;
    }
    return NAK;
}
