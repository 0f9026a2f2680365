// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

// Wakes a worker that waits on its port when the console queues a frame. It is a pipe whose read end
// is readable while the bell is rung, so the worker's wait is one poll() on the port and the bell.
class Doorbell {
public:
    Doorbell();
    ~Doorbell();
    Doorbell(const Doorbell&) = delete;
    Doorbell& operator=(const Doorbell&) = delete;

    void ring() noexcept;
    void clear() noexcept;
    bool rung() const noexcept { return wait(std::chrono::milliseconds(0)); }
    // Sleeps until the bell rings or the timeout passes; true when it rang.
    bool wait(std::chrono::milliseconds timeout) const noexcept;
    // Readable while the bell is rung.
    int fd() const noexcept { return read_end_; }

private:
    int read_end_ = -1;
    int write_end_ = -1;
};
