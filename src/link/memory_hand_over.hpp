// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "civ/frame.hpp"
#include "civ/radio_memory.hpp"  // is_memory_payload: the traffic handed over here

// The radio's memory channels and band stacks, read and written on demand (never polled): the console
// asks here, in order; the worker writes the frames a few a pass, taking turns with the polls, and hands
// back what the radio answered to each. Outlives workers; safe to use from both threads.
class MemoryHandOver {
public:
    // Room for every channel written and read back, and a band key's two frames.
    static constexpr std::size_t MAX_WAITING = 256;

    struct Answer {
        Bytes asked;                // the payload of the frame answered
        std::optional<Bytes> data;  // the answer's payload, for a read; none for FB or FA
        bool refused = false;       // FA
    };

    // Console side. False, asking nothing, when MAX_WAITING requests wait already.
    bool ask(Bytes payload);
    std::vector<Answer> take_answers();
    // Reads not yet written are dropped (a new Read); writes stay.
    void drop_reads();
    std::size_t waiting() const;
    // A new radio: nothing asked of the old one is written to it, nothing it answered is taken as its.
    void clear();

    // Worker side.
    std::optional<Bytes> next_request();
    void answered(Answer answer);

private:
    mutable std::mutex mutex_;
    std::deque<Bytes> requests_;
    std::vector<Answer> answers_;
};
