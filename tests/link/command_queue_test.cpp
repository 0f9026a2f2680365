// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/command_queue.hpp"

#include <gtest/gtest.h>

#include "support/hex.hpp"

namespace {
const Bytes SET_A = hex("FE FE 94 E0 05 00 40 07 07 00 FD");
const Bytes SET_B = hex("FE FE 94 E0 05 00 50 07 07 00 FD");
const Bytes TX_ON = hex("FE FE 94 E0 1C 00 01 FD");
const Bytes TX_OFF = hex("FE FE 94 E0 1C 00 00 FD");

std::vector<Bytes> take_all(CommandQueue& queue, CommandQueue::Take which = CommandQueue::Take::any) {
    std::vector<Bytes> frames;
    while (auto entry = queue.try_take(which)) {
        frames.push_back(entry->frame);
        queue.finish(entry->ticket);
    }
    return frames;
}
}  // namespace

TEST(CommandQueue, TxFramesGoFirstAndEachKindKeepsItsOrder) {
    CommandQueue queue;
    for (const auto& frame : {SET_A, TX_ON, SET_B, TX_OFF}) queue.put(frame);
    EXPECT_EQ(take_all(queue), (std::vector{TX_ON, TX_OFF, SET_A, SET_B}));

    for (const auto& frame : {SET_A, TX_OFF, SET_B}) queue.put(frame);
    EXPECT_EQ(take_all(queue, CommandQueue::Take::tx_only), std::vector<Bytes>{TX_OFF});
    EXPECT_EQ(queue.size(), 2u);
}

TEST(CommandQueue, ATicketIsDoneOnceItsFrameIsWrittenOrDropped) {
    CommandQueue queue;
    const auto set = queue.put(SET_A);
    const auto tx = queue.put(TX_OFF);
    EXPECT_GT(tx, set);
    EXPECT_EQ(queue.last_ticket(), tx);
    EXPECT_TRUE(queue.doorbell().rung());

    auto taken = queue.try_take();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->ticket, tx);
    EXPECT_FALSE(queue.done(tx));  // taken, not yet written
    queue.written_bell().clear();
    queue.finish(tx);
    EXPECT_TRUE(queue.done(tx));
    EXPECT_TRUE(queue.written_bell().rung());

    EXPECT_FALSE(queue.done(set));
    queue.drop_queued();
    EXPECT_TRUE(queue.done(set));
    EXPECT_TRUE(queue.empty());
}

TEST(CommandQueue, AClosedQueueLosesEveryFrameUntilTheNextWorkerOpensIt) {
    CommandQueue queue;
    const auto first = queue.open();
    const auto set = queue.put(SET_A);
    const auto tx_off = queue.put(TX_OFF);
    EXPECT_TRUE(queue.close(first));  // a TX OFF was among the lost
    EXPECT_TRUE(queue.empty());
    EXPECT_TRUE(queue.lost(set) && queue.lost(tx_off));
    const auto meanwhile = queue.put(SET_B);
    EXPECT_TRUE(queue.done(meanwhile) && queue.lost(meanwhile));

    queue.open();
    const auto fresh = queue.put(SET_A);
    EXPECT_FALSE(queue.close(first));  // a worker that ends late leaves its successor's queue alone
    EXPECT_EQ(take_all(queue), std::vector<Bytes>{SET_A});
    EXPECT_FALSE(queue.lost(fresh));
}
