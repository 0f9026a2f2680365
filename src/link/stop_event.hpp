// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

// One worker's stop request: set once by the console, tested by the worker at the start of each pass.
class StopEvent {
public:
    void set() { flag_.store(true); }
    bool is_set() const { return flag_.load(); }

private:
    std::atomic<bool> flag_{false};
};
