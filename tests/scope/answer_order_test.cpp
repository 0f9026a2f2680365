// SPDX-License-Identifier: GPL-3.0-or-later
#include "scope/answer_order.hpp"

#include <gtest/gtest.h>

#include "support/hex.hpp"

namespace {

std::string refused(AnswerOrder& order, const char* answer) {
    const auto frame = order.refused_scope_frame(hex(answer));
    return frame ? bytes_to_hex(*frame) : "";
}

TEST(AnswerOrder, AnFaIsTheRefusalOfTheFrameItsTurnBelongsTo) {
    AnswerOrder order;
    for (const char* written : {"05 00 00 08 14 00", "27 10 01", "27 11 01", "25 00", "27 14 00", "03"})
        order.written(hex(written));
    EXPECT_EQ(refused(order, "FB"), "");          // the frequency was set
    EXPECT_EQ(refused(order, "FA"), "27 10 01");  // no scope on this radio
    EXPECT_EQ(refused(order, "FA"), "27 11 01");
    EXPECT_EQ(refused(order, "25 00 00 40 07 14 00"), "");  // a reading, in its turn
    EXPECT_EQ(refused(order, "FA"), "27 14 00");
    EXPECT_EQ(refused(order, "FA"), "");  // the 03 poll refused: not the scope's
    EXPECT_EQ(refused(order, "FA"), "");  // nothing waits
}

TEST(AnswerOrder, AReadingFurtherBackGivesUpTheAnswersLostBeforeIt) {
    AnswerOrder order;
    for (const char* written : {"27 11 01", "1C 00", "27 11 00", "0F"}) order.written(hex(written));
    EXPECT_EQ(refused(order, "1C 00 00"), "");  // the FB to 27 11 01 was lost on the line
    EXPECT_EQ(refused(order, "FA"), "27 11 00");
    EXPECT_EQ(refused(order, "0F 00"), "");
}

}  // namespace
