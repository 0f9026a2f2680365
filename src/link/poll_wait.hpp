// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <poll.h>

#include <chrono>
#include <functional>
#include <span>

// poll() on `fds` for `timeout` in all, however often a signal interrupts it: each retry waits only for
// what is left. A negative timeout waits for ever. Returns what poll() returns: the number of ready
// descriptors, 0 when the time has run out, -1 on a failure with errno set.
int poll_within(std::span<pollfd> fds, std::chrono::milliseconds timeout);

// The same over a given poll() and monotonic clock, so tests can interrupt it.
using PollCall = std::function<int(pollfd* fds, nfds_t count, int timeout_ms)>;
using MonotonicNow = std::function<std::chrono::steady_clock::time_point()>;
int poll_within(std::span<pollfd> fds, std::chrono::milliseconds timeout, const PollCall& poll_call,
                const MonotonicNow& now);
