// SPDX-License-Identifier: GPL-3.0-or-later
#include "civ/frame.hpp"

#include <algorithm>

Bytes build_civ(std::span<const std::uint8_t> command, unsigned dest, unsigned src) {
    Bytes frame{CIV_PREAMBLE, CIV_PREAMBLE, static_cast<std::uint8_t>(dest & 0xFF),
                static_cast<std::uint8_t>(src & 0xFF)};
    frame.insert(frame.end(), command.begin(), command.end());
    frame.push_back(CIV_END);
    return frame;
}

std::vector<Bytes> extract_frames(Bytes& rolling) {
    static constexpr std::uint8_t preamble[] = {CIV_PREAMBLE, CIV_PREAMBLE};
    std::vector<Bytes> frames;
    while (true) {
        const auto start =
            std::search(rolling.begin(), rolling.end(), std::begin(preamble), std::end(preamble));
        if (start == rolling.end()) {
            if (rolling.size() > MAX_PENDING_BYTES) {
                rolling.erase(rolling.begin(), rolling.end() - MAX_GARBAGE_KEPT);
            }
            break;
        }
        const auto end = std::find(start, rolling.end(), CIV_END);
        if (end == rolling.end()) {
            if (static_cast<std::size_t>(rolling.end() - start) > MAX_PENDING_BYTES) {
                // A preamble whose end byte never came: give it up so the buffer stays bounded.
                rolling.erase(rolling.begin(), start + 2);
                continue;
            }
            rolling.erase(rolling.begin(), start);
            break;
        }
        frames.emplace_back(start, end + 1);
        rolling.erase(rolling.begin(), end + 1);
    }
    return frames;
}

std::optional<CivFrame> parse_civ_frame(std::span<const std::uint8_t> frame) {
    if (frame.size() < 6 || frame[0] != CIV_PREAMBLE || frame[1] != CIV_PREAMBLE || frame.back() != CIV_END) {
        return std::nullopt;
    }
    return CivFrame{frame[2], frame[3], Bytes(frame.begin() + 4, frame.end() - 1)};
}

std::size_t leading_preamble_bytes(std::span<const std::uint8_t> frame) {
    return static_cast<std::size_t>(
        std::ranges::find_if(frame, [](auto byte) { return byte != CIV_PREAMBLE; }) - frame.begin());
}

std::span<const std::uint8_t> without_wake_up(std::span<const std::uint8_t> frame) {
    const std::size_t run = leading_preamble_bytes(frame);
    return run > 2 ? frame.subspan(run - 2) : frame;
}

std::string bytes_to_hex(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const auto byte : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}
