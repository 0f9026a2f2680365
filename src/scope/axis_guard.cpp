// SPDX-License-Identifier: GPL-3.0-or-later
#include "scope/axis_guard.hpp"

std::optional<Sweep> AxisGuard::pass(const Sweep& sweep) {
    const Frame frame = frame_of(sweep);
    if (!steady_ || frame == *steady_) {
        if (held_) ++dropped_;  // the run came back: the held sweep was the odd one
        held_.reset();
        steady_ = frame;
        return sweep;
    }
    if (held_ && frame == frame_of(*held_)) {
        // Two in a row agree: the axis has moved (a turn of the dial, a new span).
        held_.reset();
        steady_ = frame;
        return sweep;
    }
    held_ = sweep;  // the first off the run, or one that agrees with no other: shown only once confirmed
    return std::nullopt;
}
