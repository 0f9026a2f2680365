// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <span>
#include <vector>

#include "civ/frame.hpp"
#include "link/answer_order.hpp"
#include "link/poll_frames.hpp"
#include "scope/axis_guard.hpp"
#include "scope/scope_hand_over.hpp"
#include "scope/sweep_assembler.hpp"

// The worker's side of the scope. Waveform frames become sweeps for the console and never reach the reply
// rules; read-backs of the scope's settings and the scope frames the radio refused go to the console
// through the hand-over.
class ScopeTap {
public:
    explicit ScopeTap(ScopeHandOver& hand_over) : hand_over_(hand_over) {}

    // True when the payload is a waveform frame's, taken here.
    bool take_sweep_frame(std::span<const std::uint8_t> payload,
                          std::chrono::steady_clock::time_point read_at);
    // True when the payload is the scope's (a read-back or an answer's copy), taken here.
    bool take_reading(std::span<const std::uint8_t> payload);
    // True when the answer is to one of the scope's frames, taken here: a refusal goes to the console.
    bool take_answer(const AnswerOrder::Answer& answer);
    // The slow poll with the scope's setting reads added while the console wants them.
    const std::vector<PollFrame>& slow_polls(const std::vector<PollFrame>& slow);

private:
    ScopeHandOver& hand_over_;
    SweepAssembler assembler_;
    AxisGuard guard_;
    std::uint64_t dropped_reported_ = 0;
    std::vector<PollFrame> slow_with_settings_;
};
