// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/state_queue.hpp"

#include "link/merge_snapshot.hpp"

void StateQueue::put(RigState snapshot) {
    std::lock_guard lock(mutex_);
    merge_snapshot(latest_, snapshot);
    items_.push_back(std::move(snapshot));
}

std::optional<RigState> StateQueue::try_take() {
    std::lock_guard lock(mutex_);
    if (items_.empty()) return std::nullopt;
    RigState item = std::move(items_.front());
    items_.pop_front();
    return item;
}

bool StateQueue::empty() const {
    std::lock_guard lock(mutex_);
    return items_.empty();
}

RigState StateQueue::latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
}
