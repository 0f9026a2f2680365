// SPDX-License-Identifier: GPL-3.0-or-later
#include "scope/axis_guard.hpp"

#include <utility>

std::optional<Sweep> AxisGuard::pass(const Sweep& sweep) {
    if (!steady_ || frame_of(sweep) == *steady_) {
        if (held_) ++dropped_;  // the run came back: the held sweep was the odd one
        held_.reset();
        steady_ = frame_of(sweep);
        return sweep;
    }
    if (!held_) {
        held_ = sweep;
        return std::nullopt;
    }
    // Two sweeps off the run: the axis has moved. The held one shows now, this one waits its turn,
    // unless it already agrees with the held one.
    std::optional<Sweep> shown = std::exchange(held_, sweep);
    steady_ = frame_of(*shown);
    if (frame_of(sweep) == *steady_) {
        held_.reset();
        return sweep;
    }
    return shown;
}
