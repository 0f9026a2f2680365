// SPDX-License-Identifier: GPL-3.0-or-later
// The worker and the scope: sweeps leave through their own hand-over, the settings join the slow poll only
// while the console wants them, and a refused scope frame is told apart from the answers around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "civ/frame.hpp"
#include "link/civ_worker.hpp"
#include "link/poll_frames.hpp"
#include "rigsim/in_process_radio.hpp"
#include "support/hex.hpp"
#include "support/wait.hpp"

namespace {

class WorkerScope : public ::testing::Test {
protected:
    void SetUp() override {
        thread_ = std::thread([this] {
            civ_worker(state_q_, cmd_q_, stop_evt_, "COM3", radio_->opener(), steady_worker_clock(), &scope_);
        });
        ASSERT_TRUE(wait_until([&] { return reads() >= 1; }));
    }
    void TearDown() override {
        stop_evt_.set();
        thread_.join();
    }
    long reads() const {
        const auto events = radio_->events();
        return std::count(events.begin(), events.end(), "read");
    }
    long written(const std::string& payload) const {
        const auto events = radio_->events();
        return std::count(events.begin(), events.end(), "write FE FE 94 E0 " + payload + " FD");
    }

    std::shared_ptr<InProcessRadio> radio_ = InProcessRadio::create({.drift = false});
    StateQueue state_q_;
    CommandQueue cmd_q_;
    StopEvent stop_evt_;
    ScopeHandOver scope_;
    std::thread thread_;
};

TEST_F(WorkerScope, ASweepGoesToTheHandOverOnlyWhileWantedAndMakesNoSnapshot) {
    ASSERT_TRUE(wait_until([&] { return !state_q_.empty(); }));
    const long passes = reads();
    ASSERT_TRUE(wait_until([&] { return reads() >= passes + 3; }));  // every answer is in
    while (state_q_.try_take()) {
    }
    radio_->stream_sweep();  // a radio streaming unasked to a console that shows no scope
    const long unwanted = reads();
    ASSERT_TRUE(wait_until([&] { return reads() >= unwanted + 2; }));
    EXPECT_FALSE(scope_.take_sweep());
    scope_.want(true);
    const Sweep sent = radio_->stream_sweep();
    std::optional<ScopeHandOver::Delivery> delivery;
    ASSERT_TRUE(wait_until([&] { return (delivery = scope_.take_sweep()).has_value(); }));
    EXPECT_EQ(delivery->sweep, sent);
    EXPECT_EQ(delivery->number, 1u);
    const long after = reads();
    ASSERT_TRUE(wait_until([&] { return reads() >= after + 2; }));
    EXPECT_TRUE(state_q_.empty());  // eleven frames, and not one of them changed the record
    EXPECT_EQ(scope_.dropped(), 0u);
}

TEST_F(WorkerScope, TheSettingsAreReadAtTheSlowPollOnlyWhileWanted) {
    const long passes = reads();
    ASSERT_TRUE(wait_until([&] { return reads() >= passes + 12; }));  // at least one more slow poll
    EXPECT_EQ(written("27 14 00"), 0);
    scope_.want(true);
    ASSERT_TRUE(wait_until([&] { return written("27 1A 00") >= 1; }, std::chrono::seconds(3)));
    // After the slow poll's last frame, in the order mode, span, reference level, speed.
    const auto events = radio_->events();
    const std::string last_slow = "write " + bytes_to_hex(build_poll_frames().slow.back().frame);
    const auto last = std::find(events.rbegin(), events.rend(), last_slow);
    ASSERT_NE(last, events.rend());
    const std::vector<std::string> after(last.base(), std::min(last.base() + 4, events.end()));
    EXPECT_EQ(after,
              (std::vector<std::string>{"write FE FE 94 E0 27 14 00 FD", "write FE FE 94 E0 27 15 00 FD",
                                        "write FE FE 94 E0 27 19 00 FD", "write FE FE 94 E0 27 1A 00 FD"}));
    EXPECT_TRUE(wait_until([&] { return scope_.settings().settings.speed.has_value(); }));
    EXPECT_EQ(scope_.settings().settings, (ScopeSettings{ScopeMode::centre, 25'000, 0, ScopeSpeed::fast}));
}

TEST_F(WorkerScope, ARefusedScopeFrameIsToldApartFromTheAnswersAroundIt) {
    for (const char* payload : {"05 00 40 07 14 00", "27 11 07", "27 11 01", "1C 02 05"})
        cmd_q_.put(build_civ(hex(payload)));
    ASSERT_TRUE(wait_until([&] { return written("1C 02 05") == 1; }));  // answered FB, FA, FB, FA
    std::vector<Bytes> refused;
    EXPECT_TRUE(wait_until([&] {
        for (Bytes& frame : scope_.take_refused()) refused.push_back(std::move(frame));
        return !refused.empty();
    }));
    const long passes = reads();
    ASSERT_TRUE(wait_until([&] { return reads() >= passes + 3; }));  // a wrong second one would be in by now
    for (Bytes& frame : scope_.take_refused()) refused.push_back(std::move(frame));
    EXPECT_EQ(refused, std::vector<Bytes>{hex("27 11 07")});
}

}  // namespace
