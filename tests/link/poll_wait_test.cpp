// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/poll_wait.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A poll() that a signal interrupts `interruptions` times, each after `each` of the clock has passed.
struct InterruptedPoll {
    InterruptedPoll(int interruptions, std::chrono::milliseconds each)
        : interruptions(interruptions), each(each) {}

    int interruptions;
    std::chrono::milliseconds each;
    std::chrono::steady_clock::time_point clock{};
    std::vector<int> timeouts;  // what each call was given

    int operator()(pollfd*, nfds_t, int timeout_ms) {
        timeouts.push_back(timeout_ms);
        if (interruptions == 0) return 0;
        --interruptions;
        clock += each;
        errno = EINTR;
        return -1;
    }
};

int wait_interrupted(InterruptedPoll& poll, std::chrono::milliseconds timeout) {
    pollfd fd{-1, POLLIN, 0};
    return poll_within(
        std::span(&fd, 1), timeout, [&](pollfd* fds, nfds_t n, int ms) { return poll(fds, n, ms); },
        [&] { return poll.clock; });
}

TEST(PollWithin, RetriesAfterASignalWithWhatIsLeftOfTheTimeout) {
    InterruptedPoll poll(2, 60ms);
    EXPECT_EQ(wait_interrupted(poll, 150ms), 0);
    EXPECT_EQ(poll.timeouts, (std::vector<int>{150, 90, 30}));
}

TEST(PollWithin, ATimeoutUsedUpBySignalsEndsWithOneLastLook) {
    InterruptedPoll poll(1, 200ms);
    EXPECT_EQ(wait_interrupted(poll, 150ms), 0);
    EXPECT_EQ(poll.timeouts, (std::vector<int>{150, 0}));
}

TEST(PollWithin, AWaitWithoutEndStaysWithoutEnd) {
    InterruptedPoll poll(2, 60ms);
    EXPECT_EQ(wait_interrupted(poll, -1ms), 0);
    EXPECT_EQ(poll.timeouts, (std::vector<int>{-1, -1, -1}));
}

TEST(PollWithin, OtherFailuresAreReturned) {
    pollfd fd{-1, POLLIN, 0};
    const int result = poll_within(
        std::span(&fd, 1), 150ms,
        [](pollfd*, nfds_t, int) {
            errno = ENOMEM;
            return -1;
        },
        [] { return std::chrono::steady_clock::time_point{}; });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(errno, ENOMEM);
}

}  // namespace
