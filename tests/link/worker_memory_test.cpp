// SPDX-License-Identifier: GPL-3.0-or-later
// The worker and the radio's memories: reads asked on demand take turns with the polls, a TX frame still
// goes ahead of them, and every answer, a refusal too, goes back to the console.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

#include "civ/commands.hpp"
#include "civ/radio_memory.hpp"
#include "link/civ_worker.hpp"
#include "rigsim/in_process_radio.hpp"
#include "support/hex.hpp"
#include "support/wait.hpp"

namespace {

class WorkerMemory : public ::testing::Test {
protected:
    void SetUp() override {
        thread_ = std::thread([this] {
            civ_worker(state_q_, cmd_q_, stop_evt_, "COM3", radio_->opener(), steady_worker_clock(), nullptr,
                       &memory_);
        });
        ASSERT_TRUE(wait_until([&] { return !radio_->events().empty(); }));
    }
    void TearDown() override {
        stop_evt_.set();
        thread_.join();
    }
    // The answers taken so far, by the payload they answer.
    void collect() {
        for (auto& answer : memory_.take_answers()) answers_[answer.asked] = std::move(answer);
    }

    std::shared_ptr<InProcessRadio> radio_ = InProcessRadio::create({.drift = false});
    StateQueue state_q_;
    CommandQueue cmd_q_;
    StopEvent stop_evt_;
    MemoryHandOver memory_;
    std::thread thread_;
    std::map<Bytes, MemoryHandOver::Answer> answers_;
};

TEST_F(WorkerMemory, AllChannelsAreReadBetweenThePollsAndATxFrameCutsIn) {
    for (int channel = FIRST_CHANNEL; channel <= CHANNEL_P2; ++channel)
        ASSERT_TRUE(memory_.ask(memory_read_payload(channel)));
    const Bytes tx_on = set_tx_frame(true);
    ASSERT_TRUE(wait_until([&] { return memory_.waiting() < 95; }));
    cmd_q_.put(tx_on);
    ASSERT_TRUE(wait_until([&] {
        collect();
        return answers_.size() == 101;
    }));
    for (int channel = FIRST_CHANNEL; channel <= CHANNEL_P2; ++channel) {
        const auto& answer = answers_.at(memory_read_payload(channel));
        ASSERT_TRUE(answer.data) << channel;
        const auto parsed = parse_memory_answer(*answer.data);
        ASSERT_TRUE(parsed) << channel;
        EXPECT_EQ(parsed->content.has_value(), radio_->with_radio([&](SimRadio& r) {
            return r.state().channels.contains(channel);
        })) << channel;
    }
    // The TX frame went out while reads still waited, and no pass wrote more than a few of them in a row.
    const auto events = radio_->events();
    const std::string tx = "write " + bytes_to_hex(tx_on);
    const auto tx_at = std::find(events.begin(), events.end(), tx);
    ASSERT_NE(tx_at, events.end());
    const std::string last_read = "write " + bytes_to_hex(build_civ(memory_read_payload(CHANNEL_P2)));
    EXPECT_LT(tx_at - events.begin(), std::find(events.begin(), events.end(), last_read) - events.begin());
    int in_a_row = 0, most = 0;
    for (const auto& event : events) {
        in_a_row = event.starts_with("write FE FE 94 E0 1A 00") ? in_a_row + 1 : 0;
        most = std::max(most, in_a_row);
    }
    EXPECT_EQ(most, 1);  // each between two polls
    EXPECT_TRUE(memory_.take_answers().empty());
}

TEST_F(WorkerMemory, AWriteIsAnsweredDoneOrRefused) {
    const MemoryChannel channel{7,
                                MemoryContent{0, false, {7'074'000, 0x00, 1}, {7'074'000, 0x00, 1}, "FT8"}};
    Bytes malformed = memory_write_payload(channel);
    malformed[10] = 0x06;  // no such mode
    for (const Bytes& payload : {memory_write_payload(channel), malformed, memory_read_payload(7)})
        memory_.ask(payload);
    ASSERT_TRUE(wait_until([&] {
        collect();
        return answers_.size() == 3;
    }));
    EXPECT_FALSE(answers_.at(memory_write_payload(channel)).refused);
    EXPECT_FALSE(answers_.at(memory_write_payload(channel)).data);
    EXPECT_TRUE(answers_.at(malformed).refused);
    EXPECT_EQ(parse_memory_answer(*answers_.at(memory_read_payload(7)).data), channel);
    EXPECT_TRUE(state_q_.try_take());  // the polls go on: their snapshots still come
}

}  // namespace
