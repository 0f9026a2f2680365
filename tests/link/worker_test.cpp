// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "civ/radio_memory.hpp"
#include "link/civ_worker.hpp"
#include "link/radio_link.hpp"
#include "rigsim/in_process_radio.hpp"
#include "support/hex.hpp"
#include "support/poll_table.hpp"
#include "support/wait.hpp"

namespace {

using namespace std::chrono_literals;

std::vector<RigState> drain(StateQueue& queue) {
    std::vector<RigState> out;
    while (auto state = queue.try_take()) out.push_back(std::move(*state));
    return out;
}

std::vector<std::string> statuses(const std::vector<RigState>& states) {
    std::vector<std::string> out;
    for (const auto& state : states) out.push_back(state.status);
    return out;
}

std::string write_event(const Bytes& frame) { return "write " + bytes_to_hex(frame); }

long count_of(const std::vector<std::string>& events, const std::string& event) {
    return std::count(events.begin(), events.end(), event);
}

class Worker : public ::testing::Test {
protected:
    void start(const std::string& port = "COM3") {
        thread_ =
            std::thread([this, port] { civ_worker(state_q_, cmd_q_, stop_evt_, port, radio_->opener()); });
    }
    void TearDown() override {
        stop_evt_.set();
        if (thread_.joinable()) thread_.join();
    }
    // Waits until the worker has read `passes` times, so that many passes have run.
    void wait_for_reads(long passes) {
        ASSERT_TRUE(wait_until([&] { return count_of(radio_->events(), "read") >= passes; }));
    }

    std::shared_ptr<InProcessRadio> radio_ = InProcessRadio::create({.drift = false});
    StateQueue state_q_;
    CommandQueue cmd_q_;
    StopEvent stop_evt_;
    std::thread thread_;
};

TEST_F(Worker, FirstPassWritesQueuedFramesThenFastThenSlowPollsThenReads) {
    const Bytes tx_on = build_civ(hex("1C 00 01")), tx_off = build_civ(hex("1C 00 00"));
    cmd_q_.put(tx_on);  // queued before the port opened
    cmd_q_.put(tx_off);
    start();
    wait_for_reads(1);

    std::vector<std::string> expected{"open COM3", "lines off",        "lines off",
                                      "lines off", write_event(tx_on), write_event(tx_off)};
    for (const auto* polls : {&FAST_POLLS, &SLOW_POLLS}) {
        for (const auto& payload : *polls) expected.push_back("write " + poll_frame_hex(payload));
    }
    expected.push_back("read");
    const auto events = radio_->events();
    ASSERT_GE(events.size(), expected.size());
    EXPECT_EQ(std::vector(events.begin(), events.begin() + static_cast<long>(expected.size())), expected);
}

TEST_F(Worker, PublishesStatusesThenWhatTheRadioSaysOnlyWhenItChanges) {
    start();
    wait_for_reads(1);
    ASSERT_TRUE(wait_until([&] { return !state_q_.empty(); }));
    wait_for_reads(4);  // later passes repeat the same values
    const auto states = drain(state_q_);
    ASSERT_EQ(statuses(states), (std::vector<std::string>{"Opening COM3 @ 115200 ...",
                                                          "Connected. Polling… (DTR/RTS forced OFF)", "OK"}));
    EXPECT_EQ(states[0], RigState::with_status("Opening COM3 @ 115200 ..."));
    const RigState& learned = states[2];
    EXPECT_EQ(learned.vfo_sel_hz, 14074000);
    EXPECT_EQ(learned.vfo_unsel_hz, 7074000);
    EXPECT_EQ(learned.vfo_sel_mode, "USB");
    EXPECT_EQ(learned.tx, false);
    EXPECT_EQ(learned.split_on, false);  // slow poll answered in the same pass
    EXPECT_GT(learned.last_update_epoch, 1.7e9);

    // A command that changes the radio shows up in exactly one more snapshot, also when it tunes onto the
    // other VFO's frequency (written inside the VFO reads, that would look like an exchange of VFOs).
    cmd_q_.put(build_civ(hex("05 00 40 07 07 00")));
    ASSERT_TRUE(wait_until([&] { return !state_q_.empty(); }));
    const long reads = count_of(radio_->events(), "read");
    wait_for_reads(reads + 3);
    const auto after = drain(state_q_);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].vfo_sel_hz, 7074000);
    EXPECT_EQ(after[0].vfo_unsel_hz, 7074000);
}

TEST(WorkerWithEcho, EchoedPollsDoNotHideATransmittingRadio) {
    // With USB echo back the copies of 1C 00 and 1C 02 arrive around the radio's answers.
    auto radio = InProcessRadio::create({.drift = false, .echo = true});
    radio->with_radio([](SimRadio& r) { r.state().tx = r.state().xfc = true; });
    StateQueue state_q;
    CommandQueue cmd_q;
    StopEvent stop;
    std::thread worker([&] { civ_worker(state_q, cmd_q, stop, "COM3", radio->opener()); });
    std::optional<RigState> learned;
    EXPECT_TRUE(wait_until([&] {
        while (auto state = state_q.try_take()) learned = std::move(state);
        return learned && learned->xfc_on.has_value();
    }));
    stop.set();
    worker.join();
    ASSERT_TRUE(learned);
    EXPECT_EQ(learned->tx, true);
    EXPECT_EQ(learned->xfc_on, true);
}

// A radio without two of the receiver's commands (another model, an older firmware), with and without
// USB echo back: the snapshots name exactly the reads it refuses, and the rest are read.
TEST(WorkerRefusals, NameTheReadsTheRadioAnswersWithFa) {
    for (const bool echo : {false, true}) {
        auto radio =
            InProcessRadio::create({.drift = false, .echo = echo, .lacks = {hex("16 41"), hex("21")}});
        StateQueue state_q;
        CommandQueue cmd_q;
        StopEvent stop;
        cmd_q.put(build_civ(hex("16 41")));  // a control's read-back goes the same way as its poll
        std::thread worker([&] { civ_worker(state_q, cmd_q, stop, "COM3", radio->opener()); });
        std::optional<RigState> learned;
        EXPECT_TRUE(wait_until([&] {
            while (auto state = state_q.try_take()) learned = std::move(state);
            return learned && learned->tuner.has_value();  // the last slow poll has been answered
        }));
        stop.set();
        worker.join();
        ASSERT_TRUE(learned);
        ASSERT_TRUE(learned->refused_polls);
        EXPECT_EQ(*learned->refused_polls,
                  (std::set<Bytes>{hex("16 41"), hex("21 00"), hex("21 01"), hex("21 02")}))
            << "echo " << echo;
        EXPECT_EQ(learned->preamp, 0);
        EXPECT_EQ(learned->manual_notch_on, false);
        EXPECT_FALSE(learned->auto_notch_on.has_value());
    }
}

TEST_F(Worker, PortThatCannotBeOpenedGivesOpeningThenError) {
    civ_worker(state_q_, cmd_q_, stop_evt_, "COM9", [](const std::string&) -> std::unique_ptr<SerialPort> {
        throw LinkError("OpenError", "COM9: gone");
    });
    EXPECT_EQ(statuses(drain(state_q_)),
              (std::vector<std::string>{"Opening COM9 @ 115200 ...", "ERROR: OpenError: COM9: gone"}));
}

TEST_F(Worker, StopSeenAtStartOfPassClosesPortWithoutSnapshot) {
    const auto power_off = cmd_q_.put(build_civ(hex("18 00")));
    stop_evt_.set();  // set while the port is still opening
    civ_worker(state_q_, cmd_q_, stop_evt_, "COM3", radio_->opener());
    EXPECT_EQ(radio_->events(), (std::vector<std::string>{"open COM3", "lines off", "lines off", "close"}));
    EXPECT_EQ(statuses(drain(state_q_)).back(), "Connected. Polling… (DTR/RTS forced OFF)");
    // dropped: it was for this radio, never for the next
    EXPECT_TRUE(cmd_q_.empty());
    EXPECT_TRUE(cmd_q_.lost(power_off));
    EXPECT_TRUE(cmd_q_.lost(cmd_q_.put(build_civ(hex("18 00")))));  // nor is anything queued after it
}

TEST_F(Worker, UnpluggedRadioEndsWorkerWithErrorAtOnce) {
    start();
    wait_for_reads(1);
    radio_->unplug();
    thread_.join();  // ends by itself
    const auto states = drain(state_q_);
    EXPECT_EQ(states.back(),
              RigState::with_status("ERROR: ResourceError: the simulated radio was unplugged"));
    EXPECT_EQ(radio_->events().back(), "close");
}

TEST(RadioLinkRestart, LeavesOneWorkerWithNewEventAndAQueueOfItsOwn) {
    auto radio = InProcessRadio::create({.drift = false});
    RadioLink link(radio->opener());
    link.restart_worker("COM3");
    ASSERT_TRUE(wait_until([&] { return count_of(radio->events(), "read") >= 1; }));
    const auto first_event = link.stop_evt();

    const Bytes split_on = build_civ(hex("0F 01"));
    const Bytes split_off = build_civ(hex("0F 00"));
    ASSERT_TRUE(link.stop());
    const auto stale = link.cmd_q().put(split_off);  // no worker polls now
    ASSERT_TRUE(link.memory().ask(memory_read_payload(5)));
    link.memory().answered({memory_read_payload(4), std::nullopt, true});  // the old radio's, not yet taken
    link.restart_worker("COM4");
    link.cmd_q().put(split_on);
    EXPECT_TRUE(first_event->is_set());
    EXPECT_NE(link.stop_evt(), first_event);
    EXPECT_FALSE(link.stop_evt()->is_set());
    EXPECT_TRUE(link.worker_running());

    ASSERT_TRUE(
        wait_until([&] { return count_of(radio->events(), "open COM4") == 1 && link.cmd_q().empty(); }));
    ASSERT_TRUE(wait_until([&] {
        const auto events = radio->events();
        return std::find(std::find(events.begin(), events.end(), "open COM4"), events.end(), "read") !=
               events.end();
    }));  // the new worker's first pass is over
    const auto events = radio->events();
    const auto opened = std::find(events.begin(), events.end(), "open COM4");
    const auto first_write =
        std::find_if(opened, events.end(), [](const auto& e) { return e.starts_with("write"); });
    ASSERT_NE(first_write, events.end());
    EXPECT_EQ(*first_write, write_event(split_on));
    EXPECT_EQ(std::count(events.begin(), events.end(), write_event(split_off)), 0);
    EXPECT_TRUE(link.cmd_q().lost(stale));
    EXPECT_EQ(std::count(events.begin(), events.end(), write_event(build_civ(memory_read_payload(5)))), 0);
    EXPECT_TRUE(link.memory().take_answers().empty());
    EXPECT_EQ(std::count(events.begin(), events.end(), "close"), 1);  // the first worker's port
}

}  // namespace
