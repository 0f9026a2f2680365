// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/command_queue.hpp"

#include "civ/commands.hpp"
#include "civ/keyer.hpp"

CommandQueue::Ticket CommandQueue::put(Bytes frame) {
    Ticket ticket;
    {
        std::lock_guard lock(mutex_);
        ticket = ++last_;
        if (closed_) {
            remember_lost(ticket);
            return ticket;
        }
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

void CommandQueue::finish(Ticket ticket, bool written) {
    {
        std::lock_guard lock(mutex_);
        open_.erase(ticket);
        if (!written) remember_lost(ticket);
    }
    written_bell_.ring();
}

bool CommandQueue::drop_queued() {
    bool tx_off = false;
    {
        std::lock_guard lock(mutex_);
        tx_off = drop_locked();
    }
    written_bell_.ring();
    return tx_off;
}

bool CommandQueue::close(std::uint64_t generation) {
    bool tx_off = false;
    {
        std::lock_guard lock(mutex_);
        if (generation != generation_) return false;
        closed_ = true;
        tx_off = drop_locked();
    }
    written_bell_.ring();
    return tx_off;
}

std::uint64_t CommandQueue::open() {
    std::lock_guard lock(mutex_);
    closed_ = false;
    return ++generation_;
}

std::uint64_t CommandQueue::generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

bool CommandQueue::drop_locked() {
    bool tx_off = false;
    for (auto* lane : {&tx_, &others_}) {
        for (const Entry& entry : *lane) {
            open_.erase(entry.ticket);
            remember_lost(entry.ticket);
            tx_off |= entry.frame == set_tx_frame(false);
        }
        lane->clear();
    }
    return tx_off;
}

void CommandQueue::remember_lost(Ticket ticket) {
    lost_.insert(ticket);
    if (lost_.size() > LOST_REMEMBERED) lost_.erase(lost_.begin());
}

bool CommandQueue::lost(Ticket ticket) const {
    std::lock_guard lock(mutex_);
    return lost_.contains(ticket);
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
