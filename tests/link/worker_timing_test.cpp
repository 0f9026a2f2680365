// SPDX-License-Identifier: GPL-3.0-or-later
// The worker's pass on a virtual clock: order, gaps and cadence in milliseconds, without waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "link/civ_worker.hpp"
#include "support/hex.hpp"
#include "support/poll_table.hpp"

namespace {

using namespace std::chrono_literals;

// Sleeps move virtual time on at once; a sleep that the bell may end is skipped while it is rung.
class VirtualClock final : public WorkerClock {
public:
    std::chrono::steady_clock::time_point now() override {
        return std::chrono::steady_clock::time_point(elapsed);
    }
    void sleep_for(std::chrono::milliseconds span) override { elapsed += span; }
    void sleep_for(std::chrono::milliseconds span, const Doorbell& bell) override {
        if (!bell.rung()) elapsed += span;
    }
    long ms() const { return static_cast<long>(elapsed.count()); }

    std::chrono::milliseconds elapsed{0};
};

struct Event {
    long ms;
    std::string what;  // "lines off", "write <hex>", "read", "read done"
    bool operator==(const Event&) const = default;
};

void PrintTo(const Event& e, std::ostream* out) { *out << e.ms << " ms " << e.what; }

// A radio that answers a pass's polls within REPLY_MS and is silent otherwise; it records every step of
// the worker with its virtual time and sets the stop event once the run has lasted long enough.
class VirtualPort final : public SerialPort {
public:
    static constexpr std::chrono::milliseconds REPLY{30};

    VirtualPort(VirtualClock& clock, std::vector<Event>& events, StopEvent& stop, long run_ms)
        : clock_(clock), events_(events), stop_(stop), run_ms_(run_ms) {}

    // Runs during the nth read's wait (from 1), this many milliseconds into it.
    std::function<void()> during_read;
    int during_read_number = 0;
    std::chrono::milliseconds during_read_after{0};

    // Runs right after the nth write (from 1).
    std::function<void()> after_write;
    int after_write_number = 0;
    // Runs right after every write.
    std::function<void(std::span<const std::uint8_t>)> after_each_write;

    void drive_rts_dtr_off() override { events_.push_back({clock_.ms(), "lines off"}); }
    void write(std::span<const std::uint8_t> bytes) override {
        events_.push_back({clock_.ms(), "write " + bytes_to_hex(bytes)});
        wrote_ = true;
        if (++writes_ == after_write_number) after_write();
        if (after_each_write) after_each_write(bytes);
    }
    std::vector<std::uint8_t> read(std::size_t, std::chrono::milliseconds timeout,
                                   const Doorbell& bell) override {
        events_.push_back({clock_.ms(), "read"});
        if (++reads_ == during_read_number) {
            clock_.elapsed += during_read_after;
            during_read();
        }
        if (!bell.rung()) clock_.elapsed += wrote_ ? REPLY : timeout;
        wrote_ = false;
        events_.push_back({clock_.ms(), "read done"});
        if (clock_.ms() >= run_ms_) stop_.set();
        return {};
    }
    void close() noexcept override {}

private:
    VirtualClock& clock_;
    std::vector<Event>& events_;
    StopEvent& stop_;
    long run_ms_;
    int reads_ = 0;
    int writes_ = 0;
    bool wrote_ = false;
};

class WorkerTiming : public ::testing::Test {
protected:
    // Runs one worker for about run_ms of virtual time.
    void run(long run_ms, const std::function<void(VirtualPort&)>& setup = {}) {
        civ_worker(
            state_q_, cmd_q_, stop_, "COM3",
            [&](const std::string&) -> std::unique_ptr<SerialPort> {
                auto port = std::make_unique<VirtualPort>(clock_, events_, stop_, run_ms);
                if (setup) setup(*port);
                return port;
            },
            clock_);
    }
    // The events from the nth pass (from 1) up to the next. Each pass starts by driving the lines off,
    // which the opening does twice before the first.
    std::vector<Event> pass(int n) const {
        std::vector<Event> out;
        int seen = 0;
        for (const auto& e : events_) {
            if (e.what == "lines off" && ++seen > n + 2) break;
            if (seen == n + 2) out.push_back(e);
        }
        return out;
    }

    VirtualClock clock_;
    std::vector<Event> events_;
    StateQueue state_q_;
    CommandQueue cmd_q_;
    StopEvent stop_;
};

TEST_F(WorkerTiming, FirstPassWritesQueuedFramesThenFastThenSlowPollsWithTheirGaps) {
    cmd_q_.put(hex("FE FE 94 E0 1C 00 01 FD"));
    cmd_q_.put(hex("FE FE 94 E0 0F 01 FD"));
    run(400);

    // The lines are driven off at opening and again after 50 ms; the first pass starts then.
    ASSERT_GE(events_.size(), 2u);
    EXPECT_EQ(events_[0], (Event{0, "lines off"}));
    EXPECT_EQ(events_[1], (Event{50, "lines off"}));
    std::vector<Event> expected{
        {50, "lines off"}, {50, "write FE FE 94 E0 1C 00 01 FD"}, {60, "write FE FE 94 E0 0F 01 FD"}};
    long t = 70;  // 10 ms after each queued frame, the last included
    for (std::size_t i = 0; i < FAST_POLLS.size(); ++i, t += 5)
        expected.push_back({t, "write " + poll_frame_hex(FAST_POLLS[i])});
    t -= 5;  // the first slow poll follows the last fast one with no wait
    for (std::size_t i = 0; i < SLOW_POLLS.size(); ++i, t += 5)
        expected.push_back({t, "write " + poll_frame_hex(SLOW_POLLS[i])});
    t -= 5;
    expected.push_back({t, "read"});
    expected.push_back({t + VirtualPort::REPLY.count(), "read done"});
    EXPECT_EQ(pass(1), expected);
    // 20 ms after the pass the next one starts.
    EXPECT_EQ(pass(2).front(), (Event{t + VirtualPort::REPLY.count() + 20, "lines off"}));
}

TEST_F(WorkerTiming, FastPollsComeEveryQuarterSecondAndSlowPollsEveryOneAndAQuarter) {
    run(6000);

    // The second pass starts within 0.25 s of the first cycle: no polls, a read that waits only until
    // the next fast poll is due (the pause after it included).
    const long first_start = pass(1).front().ms;
    const auto second = pass(2);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[1].what, "read");
    EXPECT_EQ(second[2].ms, first_start + 250 - 20);

    // A cycle comes round at the first pass that starts once its period has passed since the pass of
    // the previous cycle: never earlier, and no later than a pause after it, though the slow polls
    // lengthen one pass in five.
    const auto check_cycle = [&](const std::string& first_payload, long period_ms, std::size_t at_least) {
        std::optional<long> last;
        std::size_t cycles = 0;
        for (int n = 1; !pass(n).empty(); ++n) {
            const auto events = pass(n);
            const long start = events.front().ms;
            const bool polled = std::any_of(events.begin(), events.end(), [&](const Event& e) {
                return e.what == "write " + poll_frame_hex(first_payload);
            });
            if (!last) {
                EXPECT_TRUE(polled);
            } else if (polled) {
                EXPECT_GE(start - *last, period_ms) << first_payload << " pass " << n;
                EXPECT_LE(start - *last, period_ms + 20) << first_payload << " pass " << n;
            } else {
                EXPECT_LT(start - *last, period_ms) << first_payload << " pass " << n;
            }
            if (polled) last = start, ++cycles;
        }
        EXPECT_GE(cycles, at_least) << first_payload;
    };
    check_cycle(FAST_POLLS.front(), 250, 18);
    check_cycle(SLOW_POLLS.front(), 1250, 4);
}

TEST_F(WorkerTiming, AFrameQueuedDuringTheReadWaitEndsItAndIsWrittenAtOnce) {
    const Bytes tx_off = hex("FE FE 94 E0 1C 00 00 FD");
    run(1000, [&](VirtualPort& port) {
        // The fourth pass polls nothing and waits 125 ms for the next fast poll (the second, after the
        // slow polls of the first, only 20 ms).
        port.during_read_number = 4;
        port.during_read_after = 40ms;
        port.during_read = [&] { cmd_q_.put(tx_off); };
    });

    const auto waiting = pass(4), next = pass(5);
    ASSERT_EQ(waiting.size(), 3u);
    const long queued = waiting[1].ms + 40;
    EXPECT_EQ(waiting[2], (Event{queued, "read done"}));  // not 125 ms
    // No pause: the next pass starts at once and writes the frame first.
    ASSERT_GE(next.size(), 2u);
    EXPECT_EQ(next[0], (Event{queued, "lines off"}));
    EXPECT_EQ(next[1], (Event{queued, "write " + bytes_to_hex(tx_off)}));
}

TEST_F(WorkerTiming, FramesQueuedWhileThePollsGoOutGoBeforeTheNextPoll) {
    const Bytes tx_on = hex("FE FE 94 E0 1C 00 01 FD"), tx_off = hex("FE FE 94 E0 1C 00 00 FD");
    run(300, [&](VirtualPort& port) {
        port.after_write_number = 3;  // the third fast poll of the first pass
        port.after_write = [&] {
            cmd_q_.put(tx_on);
            cmd_q_.put(tx_off);
        };
    });

    std::vector<std::string> expected;
    for (const auto& payload : FAST_POLLS) expected.push_back("write " + poll_frame_hex(payload));
    expected.insert(expected.begin() + 3, {"write " + bytes_to_hex(tx_on), "write " + bytes_to_hex(tx_off)});
    for (const auto& payload : SLOW_POLLS) expected.push_back("write " + poll_frame_hex(payload));
    std::vector<std::string> written;
    for (const auto& e : pass(1)) {
        if (e.what.starts_with("write")) written.push_back(e.what);
    }
    EXPECT_EQ(written, expected);
}

TEST_F(WorkerTiming, ATxFrameGoesAheadOfEveryQueuedFrameWaitingForTheOneOnTheWireOnly) {
    const Bytes set = hex("FE FE 94 E0 05 00 40 07 07 00 FD"), tx_off = hex("FE FE 94 E0 1C 00 00 FD");
    for (int i = 0; i < 50; ++i) cmd_q_.put(set);
    run(300, [&](VirtualPort& port) {
        port.after_write_number = 3;  // the third set of the first pass
        port.after_write = [&] { cmd_q_.put(tx_off); };
    });

    std::vector<std::string> written;
    for (const auto& e : pass(1)) {
        if (e.what.starts_with("write")) written.push_back(e.what.substr(6));
    }
    ASSERT_GE(written.size(), 4u);
    EXPECT_EQ(written[3], bytes_to_hex(tx_off));
}

// A client that sends its next set as soon as the last is written must not hold the polls back.
TEST_F(WorkerTiming, AStreamOfSetsTakesTurnsWithThePolls) {
    const Bytes set = hex("FE FE 94 E0 05 00 40 07 07 00 FD");
    cmd_q_.put(set);
    run(3000, [&](VirtualPort& port) {
        port.after_each_write = [&](std::span<const std::uint8_t> bytes) {
            if (std::ranges::equal(bytes, set) && clock_.ms() < 3000) cmd_q_.put(set);
        };
    });

    std::vector<long> fast_cycles;
    long sets = 0;
    // From the read of the VFO in use to that of the current mode: a set between them (here a frequency
    // equal to the other VFO's) would read as an exchange of VFOs.
    bool in_vfo_reads = false;
    long sets_in_vfo_reads = 0;
    for (const auto& e : events_) {
        if (e.what == "write " + poll_frame_hex(FAST_POLLS.front())) {
            fast_cycles.push_back(e.ms);
            in_vfo_reads = true;
        }
        if (e.what == "write " + poll_frame_hex("04")) in_vfo_reads = false;
        if (e.what == "write " + bytes_to_hex(set)) {
            ++sets;
            if (in_vfo_reads) ++sets_in_vfo_reads;
        }
    }
    ASSERT_GE(fast_cycles.size(), 8u);
    for (std::size_t i = 1; i < fast_cycles.size(); ++i) EXPECT_LE(fast_cycles[i] - fast_cycles[i - 1], 400);
    EXPECT_GE(sets, 100);  // and the sets go at the line's pace, one per gap
    EXPECT_EQ(sets_in_vfo_reads, 0);
}

}  // namespace
