// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <mutex>
#include <optional>

#include "link/rig_state.hpp"

// The worker's snapshots for the console, first in first out. It also keeps every snapshot put so far
// merged as the console's tick merges them, so what the radio last reported can be read at any moment,
// even while a modal box holds the tick.
class StateQueue {
public:
    void put(RigState snapshot);
    // Never waits: no result when the queue is empty.
    std::optional<RigState> try_take();
    bool empty() const;
    RigState latest() const;

private:
    mutable std::mutex mutex_;
    std::deque<RigState> items_;
    RigState latest_;
};
