// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <vector>

#include "civ/frame.hpp"
#include "link/poll_frames.hpp"
#include "scope/answer_order.hpp"
#include "scope/axis_guard.hpp"
#include "scope/scope_hand_over.hpp"
#include "scope/sweep_assembler.hpp"

// The worker's side of the scope. Waveform frames become sweeps for the console and never reach the
// reply rules; read-backs of the scope's settings and its refused frames go to the console through the
// hand-over.
class ScopeTap {
public:
    explicit ScopeTap(ScopeHandOver& hand_over) : hand_over_(hand_over) {}

    // Every frame the worker writes, so a refusal can be matched to its frame.
    void written(const Bytes& frame);
    // True when the frame was the scope's and goes no further.
    bool take(const CivFrame& frame, std::chrono::steady_clock::time_point read_at);
    // The slow poll with the scope's setting reads added while the console wants them.
    const std::vector<PollFrame>& slow_polls(const std::vector<PollFrame>& slow);

private:
    ScopeHandOver& hand_over_;
    SweepAssembler assembler_;
    AxisGuard guard_;
    std::uint64_t dropped_reported_ = 0;
    AnswerOrder answers_;
    std::vector<PollFrame> slow_with_settings_;
};
