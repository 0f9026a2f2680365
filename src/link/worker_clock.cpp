// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/worker_clock.hpp"

#include <thread>

namespace {
class SteadyWorkerClock final : public WorkerClock {
public:
    std::chrono::steady_clock::time_point now() override { return std::chrono::steady_clock::now(); }
    void sleep_for(std::chrono::milliseconds span) override { std::this_thread::sleep_for(span); }
    void sleep_for(std::chrono::milliseconds span, const Doorbell& bell) override { bell.wait(span); }
};
}  // namespace

WorkerClock& steady_worker_clock() {
    static SteadyWorkerClock clock;
    return clock;
}
