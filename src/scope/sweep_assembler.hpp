// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "scope/sweep.hpp"

// Builds sweeps from the radio's waveform frames (payloads 27 00 ...), division 1 to 11 in order. A sweep
// with a missing, repeated or out-of-order division, a division of the wrong length, a bad BCD byte, an
// unknown mode, an amplitude above the top of the scale or an axis without width is dropped whole and
// counted; the frames after it are skipped until the next header.
class SweepAssembler {
public:
    // The sweep this frame completes, if any.
    std::optional<Sweep> add(std::span<const std::uint8_t> payload);
    // Sweeps dropped so far.
    std::uint64_t dropped() const { return dropped_; }

private:
    bool start(std::span<const std::uint8_t> payload);
    // The amplitudes of division 2..LAST_DIVISION.
    bool append(std::span<const std::uint8_t> points);
    bool take(std::span<const std::uint8_t> points);
    void drop();

    // 0 while waiting for a header without having seen the stream's order (at the start, after a drop);
    // 1 right after a complete sweep; 2..11 the division due next.
    int next_ = 0;
    std::size_t filled_ = 0;
    Sweep building_;
    std::uint64_t dropped_ = 0;
};
