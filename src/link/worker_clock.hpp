// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

#include "link/doorbell.hpp"

// The worker's monotonic time and its sleeps, so tests can check the pass's timing on a virtual clock.
class WorkerClock {
public:
    virtual ~WorkerClock() = default;
    virtual std::chrono::steady_clock::time_point now() = 0;
    virtual void sleep_for(std::chrono::milliseconds span) = 0;
    // Sleeps for span, or less if the bell rings first.
    virtual void sleep_for(std::chrono::milliseconds span, const Doorbell& bell) = 0;
};

// The steady clock and the kernel's sleeps.
WorkerClock& steady_worker_clock();
