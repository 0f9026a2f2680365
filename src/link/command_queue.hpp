// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <set>

#include "civ/frame.hpp"
#include "link/doorbell.hpp"

// The console's frames for the radio. A TX frame goes ahead of every other, and so does CW text or its
// stop: a carrier must never wait behind a queue of sets. Each frame has a ticket that tells when the worker
// has written it, so a sharing client's next request can wait for its last one to be on the wire.
class CommandQueue {
public:
    using Ticket = std::uint64_t;
    struct Entry {
        Bytes frame;
        Ticket ticket;
    };
    enum class Take { any, tx_only };

    // Rings the doorbell, so a worker waiting on its port wakes and writes the frame at once. While the
    // queue is closed the frame is lost at once.
    Ticket put(Bytes frame);
    // Never waits: no result when nothing (of that kind) waits. TX frames come first, in their order.
    std::optional<Entry> try_take(Take which = Take::any);
    // The worker is done with a frame it took: written, or lost with a failed write. Rings written_bell.
    void finish(Ticket ticket, bool written = true);
    // Every frame not yet taken is lost, unwritten; true when a TX OFF was among them.
    bool drop_queued();
    // A worker's link is gone: what waits is dropped as by drop_queued, and so is every frame put until
    // the next open. Only the generation opened last can close the queue: a worker that ends late must
    // not close its successor's. Open starts a generation.
    bool close(std::uint64_t generation);
    std::uint64_t open();
    std::uint64_t generation() const;

    // Neither waiting nor being written any more.
    bool done(Ticket ticket) const;
    // Done without reaching the radio (among the most recent LOST_REMEMBERED such frames).
    bool lost(Ticket ticket) const;
    Ticket last_ticket() const;
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    Doorbell& doorbell() { return bell_; }
    Doorbell& written_bell() { return written_bell_; }

private:
    mutable std::mutex mutex_;
    std::deque<Entry> tx_;
    std::deque<Entry> others_;
    // A frame's fate is asked for right after it is done: a bounded memory of the lost ones is enough.
    static constexpr std::size_t LOST_REMEMBERED = 4096;
    bool drop_locked();
    void remember_lost(Ticket ticket);

    std::set<Ticket> open_;  // queued or being written
    std::set<Ticket> lost_;
    bool closed_ = false;
    std::uint64_t generation_ = 0;
    Ticket last_ = 0;
    Doorbell bell_;
    Doorbell written_bell_;
};

// The frame being written: done when the write ends, whether or not it went through.
class TakenFrame {
public:
    TakenFrame(CommandQueue& queue, CommandQueue::Entry entry) : queue_(queue), entry_(std::move(entry)) {}
    ~TakenFrame() { queue_.finish(entry_.ticket, written_); }
    TakenFrame(const TakenFrame&) = delete;
    TakenFrame& operator=(const TakenFrame&) = delete;

    const Bytes& frame() const { return entry_.frame; }
    CommandQueue::Ticket ticket() const { return entry_.ticket; }
    void written() { written_ = true; }

private:
    CommandQueue& queue_;
    CommandQueue::Entry entry_;
    bool written_ = false;
};
