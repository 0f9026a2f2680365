// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>

#include "civ/frame.hpp"

// Which frame an answer belongs to. The radio answers the frames it gets one by one, in order: a reading
// repeats its command bytes, anything else gets FB (done) or FA (refused), which name nothing. Matching
// answers to the frames written, in order, tells which scope frame the radio refused. A reading whose
// frame is further back means the answers before it were lost; their frames are given up.
class AnswerOrder {
public:
    // A frame written to the radio, payload only.
    void written(std::span<const std::uint8_t> payload);
    // An answer from the radio to the controller (not a waveform frame). The scope frame it refuses, if
    // it is an FA to one.
    std::optional<Bytes> refused_scope_frame(std::span<const std::uint8_t> answer);

private:
    static constexpr std::size_t MAX_WAITING = 64;  // a radio that answers nothing cannot grow this
    std::deque<Bytes> waiting_;
};
