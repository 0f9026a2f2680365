// SPDX-License-Identifier: GPL-3.0-or-later
#include "cw/cw_pacer.hpp"

#include <gtest/gtest.h>

#include "cw/cw_text.hpp"

namespace {

using Texts = std::vector<std::string>;

class Pacing : public ::testing::Test {
protected:
    double now = 1000.0;
    CwPacer pacer{[this] { return now; }};
};

TEST_F(Pacing, EachFrameGoesJustBeforeTheRadioRunsDryAndTheEndIsKnown) {
    const std::string first = "PARIS PARIS PARIS PARIS PARIS ";  // 30 characters, 15 s at 20 WPM
    pacer.set_wpm(20);
    pacer.add(first + "PARIS ");
    EXPECT_EQ(pacer.take_due(), Texts{first});
    EXPECT_TRUE(pacer.take_due().empty());  // the radio's buffer holds one frame
    EXPECT_DOUBLE_EQ(*pacer.next_change(), 1015.0 - CwPacer::LEAD_SEC);
    now = 1015.0 - CwPacer::LEAD_SEC - 0.01;
    EXPECT_TRUE(pacer.take_due().empty());
    now = 1015.0 - CwPacer::LEAD_SEC;
    EXPECT_EQ(pacer.take_due(), Texts{"PARIS "});
    // The second frame starts when the first ends: 3 s more.
    EXPECT_DOUBLE_EQ(*pacer.next_change(), 1018.0);
    now = 1017.99;
    EXPECT_TRUE(pacer.sending());
    now = 1018.0;
    EXPECT_FALSE(pacer.sending());
    EXPECT_FALSE(pacer.next_change());
}

TEST_F(Pacing, ASpeedChangeTakesTheFramesNotYetGiven) {
    pacer.set_wpm(20);
    pacer.add("PARIS PARIS PARIS PARIS PARIS PARIS ");
    ASSERT_EQ(pacer.take_due().size(), 1u);
    pacer.set_wpm(40);
    now = 1015.0;
    ASSERT_EQ(pacer.take_due(), Texts{"PARIS "});
    EXPECT_DOUBLE_EQ(*pacer.next_change(), 1016.5);
}

TEST_F(Pacing, TextAddedWhileSendingFollowsAndTextAfterAPauseGoesAtOnce) {
    pacer.set_wpm(20);
    pacer.add("PARIS ");
    ASSERT_EQ(pacer.take_due().size(), 1u);
    now = 1001.0;
    pacer.add("PARIS ");
    EXPECT_TRUE(pacer.take_due().empty());
    now = 1003.0 - CwPacer::LEAD_SEC;
    EXPECT_EQ(pacer.take_due(), Texts{"PARIS "});
    EXPECT_DOUBLE_EQ(*pacer.next_change(), 1006.0);
    now = 1100.0;
    EXPECT_FALSE(pacer.sending());
    pacer.add("E");
    EXPECT_EQ(pacer.take_due(), Texts{"E"});
    EXPECT_DOUBLE_EQ(*pacer.next_change(), 1100.0 + 1.2 / 20);
}

TEST_F(Pacing, AStopForgetsEverything) {
    pacer.add("PARIS PARIS PARIS PARIS PARIS PARIS ");
    ASSERT_EQ(pacer.take_due().size(), 1u);
    EXPECT_EQ(pacer.waiting_chars(), 6u);
    pacer.stop();
    EXPECT_EQ(pacer.waiting_chars(), 0u);
    EXPECT_FALSE(pacer.sending());
    EXPECT_FALSE(pacer.next_change());
    now = 2000.0;
    EXPECT_TRUE(pacer.take_due().empty());
}

}  // namespace
