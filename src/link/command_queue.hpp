// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "civ/frame.hpp"
#include "link/doorbell.hpp"
#include "link/sync_queue.hpp"

// The console's frames for the radio. Each put rings the doorbell, so a worker waiting on its port
// wakes and writes the frame at once instead of after its read time-out.
class CommandQueue {
public:
    void put(Bytes frame) {
        frames_.put(std::move(frame));
        bell_.ring();
    }
    // Never waits: no result when the queue is empty.
    std::optional<Bytes> try_take() { return frames_.try_take(); }
    bool empty() const { return frames_.empty(); }
    Doorbell& doorbell() { return bell_; }

private:
    SyncQueue<Bytes> frames_;
    Doorbell bell_;
};
