// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "civ/frame.hpp"
#include "scope/scope_frames.hpp"
#include "scope/sweep.hpp"

// What the worker hands the console of the scope, beside the state snapshots: the newest complete sweep
// only (a window that falls behind skips sweeps, it never queues them), the count of damaged sweeps
// dropped, the settings as the radio last reported them, and the scope frames it refused. Outlives
// workers; safe to use from both threads.
class ScopeHandOver {
public:
    using Clock = std::chrono::steady_clock;
    struct Reported {
        ScopeSettings settings;
        std::uint64_t reports = 0;  // read-backs so far, each counted even when it changed nothing
    };
    struct Delivery {
        Sweep sweep;
        Clock::time_point read_at;  // when the worker read the sweep's last division
        std::uint64_t number;       // counts every sweep published, so a reader sees how many it skipped
    };

    // Worker side.
    void publish(const Sweep& sweep, Clock::time_point read_at);
    void add_dropped(std::uint64_t count);
    void report(const ScopeSettings& settings);  // the known fields replace the ones held
    void refused(Bytes scope_frame);
    // The console shows the scope: the worker hands over its sweeps and reads its settings at the slow poll.
    bool wanted() const { return wanted_; }

    // Console side. `wake` runs on the worker's thread whenever a sweep comes to wait while none waited:
    // it must only post to the console's thread. Cleared with an empty function before its target goes.
    void set_wake(std::function<void()> wake);
    std::optional<Delivery> take_sweep();
    std::uint64_t dropped() const;
    Reported settings() const;
    std::vector<Bytes> take_refused();
    void want(bool on) { wanted_ = on; }

private:
    static constexpr std::size_t MAX_REFUSED = 16;

    mutable std::mutex mutex_;
    std::optional<Delivery> waiting_;
    std::uint64_t published_ = 0;
    std::uint64_t dropped_ = 0;
    Reported settings_;
    std::vector<Bytes> refused_;
    std::function<void()> wake_;
    std::atomic<bool> wanted_ = false;
};
