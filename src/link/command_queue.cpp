// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/command_queue.hpp"

#include "civ/commands.hpp"
#include "civ/keyer.hpp"

CommandQueue::Ticket CommandQueue::put(Bytes frame) {
    Ticket ticket;
    {
        std::lock_guard lock(mutex_);
        ticket = ++last_;
        open_.insert(ticket);
        auto& lane = is_tx_frame(frame) || is_cw_frame(frame) ? tx_ : others_;
        lane.push_back({std::move(frame), ticket});
    }
    bell_.ring();
    return ticket;
}

std::optional<CommandQueue::Entry> CommandQueue::try_take(Take which) {
    std::lock_guard lock(mutex_);
    auto& lane = !tx_.empty() || which == Take::tx_only ? tx_ : others_;
    if (lane.empty()) return std::nullopt;
    Entry entry = std::move(lane.front());
    lane.pop_front();
    return entry;
}

void CommandQueue::finish(Ticket ticket) {
    {
        std::lock_guard lock(mutex_);
        open_.erase(ticket);
    }
    written_bell_.ring();
}

void CommandQueue::drop_queued() {
    {
        std::lock_guard lock(mutex_);
        for (auto* lane : {&tx_, &others_}) {
            for (const Entry& entry : *lane) open_.erase(entry.ticket);
            lane->clear();
        }
    }
    written_bell_.ring();
}

bool CommandQueue::done(Ticket ticket) const {
    std::lock_guard lock(mutex_);
    return !open_.contains(ticket);
}

CommandQueue::Ticket CommandQueue::last_ticket() const {
    std::lock_guard lock(mutex_);
    return last_;
}

std::size_t CommandQueue::size() const {
    std::lock_guard lock(mutex_);
    return tx_.size() + others_.size();
}
