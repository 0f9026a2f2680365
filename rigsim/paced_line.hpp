// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>

#include "civ/frame.hpp"

// The radio's side of a 115200-baud line, eight data bits and a stop bit: what the radio sends goes out
// no faster than the line carries it. Answers go before waveform frames that have not started; whatever
// has started goes out whole first, so frames never mingle.
class PacedLine {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double BYTES_PER_SECOND = 11'520;
    static constexpr double BURST_BYTES = 64;  // what the line may owe after a pause, taken at once

    void answer(Bytes frames) { queue(answers_, std::move(frames)); }
    void stream(Bytes frame) { queue(stream_, std::move(frame)); }
    // True while a waveform frame has yet to start.
    bool stream_waiting() const { return !stream_.empty(); }

    // What the line has carried by `now`, taken off the queues.
    Bytes take(Clock::time_point now);
    // How long until the line carries a burst or everything that waits; none while nothing waits.
    std::optional<std::chrono::milliseconds> next_take(Clock::time_point now) const;

private:
    void queue(std::deque<Bytes>& to, Bytes bytes);
    double credit_at(Clock::time_point now) const;

    std::deque<Bytes> answers_, stream_;
    Bytes current_;  // the unit going out, from `sent_`
    std::size_t sent_ = 0;
    std::size_t waiting_bytes_ = 0;
    double credit_ = BURST_BYTES;
    std::optional<Clock::time_point> credited_at_;
};
