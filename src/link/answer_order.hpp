// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>

#include "civ/frame.hpp"

// Which of the frames written to the radio an answer belongs to. The radio answers every frame it is
// sent, in order; a reply with data starts with the command it answers, but FB and FA name nothing. So
// the frames still waiting for an answer are kept in order: an FB or FA answers the oldest, a reply with
// data the oldest one it starts with (those written before it lost their answers).
class AnswerOrder {
public:
    // Far more than one pass writes; a radio that answers nothing cannot grow it.
    static constexpr std::size_t MAX_WAITING = 64;

    // A frame just written; `is_read` for a read (a poll), whose FA means the radio lacks the command;
    // `ticket` for a queued frame, 0 for a poll.
    void written(std::span<const std::uint8_t> frame, bool is_read, std::uint64_t ticket = 0);

    struct Answer {
        Bytes read;  // the read's payload
        bool refused;
    };
    // An answer addressed to the controller: the read it answers, if it answers one.
    std::optional<Answer> answered(std::span<const std::uint8_t> payload);
    // The newest queued frame whose answer has come (or that a later answer passed over): whatever the
    // radio reports from here on, it reports after that frame.
    std::uint64_t answered_through() const { return answered_through_; }

private:
    struct Waiting {
        Bytes payload;
        bool is_read;
        std::uint64_t ticket;
    };
    void passed(const Waiting& waiting);

    std::deque<Waiting> waiting_;
    std::uint64_t answered_through_ = 0;
};
