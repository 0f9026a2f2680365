// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/poll_wait.hpp"

#include <algorithm>
#include <cerrno>

// Holds a poll() to one deadline across interruptions by signals. The short form passes the
// system's poll() and steady clock to the long one, which does the waiting.
int poll_within(std::span<pollfd> fds, std::chrono::milliseconds timeout) {
    return poll_within(fds, timeout, ::poll, std::chrono::steady_clock::now);
}

int poll_within(std::span<pollfd> fds, std::chrono::milliseconds timeout, const PollCall& poll_call,
                const MonotonicNow& now) {
    using std::chrono::milliseconds;
    const auto deadline = now() + timeout;
    milliseconds left = timeout;
    for (;;) {
        const int ready =
            poll_call(fds.data(), static_cast<nfds_t>(fds.size()), static_cast<int>(left.count()));
        if (ready != -1 || errno != EINTR) return ready;
        if (timeout.count() >= 0) {
            // Rounded up, so 0.4 ms left waits 1 ms and does not end early. The floor of zero
            // matters as well: a deadline already passed would give a negative number, which
            // poll() takes as no limit.
            left = std::max(milliseconds(0), std::chrono::ceil<milliseconds>(deadline - now()));
        }
    }
}
