// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/answer_order.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/hex.hpp"

namespace {

// What the link writes ("read 16 02" a poll or a control's read-back, "set 16 02 01" a command) and what
// comes back ("16 02 01", "FB", "FA"): each answer's verdict, "refused 11", "read 16 02" or "-".
struct OrderCase {
    const char* name;
    std::vector<std::string> written;
    std::vector<std::string> answers;
    std::vector<std::string> verdicts;
};

class AnswerOrders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(AnswerOrders, PairEachAnswerWithItsFrame) {
    AnswerOrder order;
    for (const auto& frame : GetParam().written) {
        const bool is_read = frame.starts_with("read ");
        order.written(build_civ(hex(frame.substr(is_read ? 5 : 4))), is_read);
    }
    std::vector<std::string> verdicts;
    for (const auto& answer : GetParam().answers) {
        const auto found = order.answered(hex(answer));
        verdicts.push_back(!found ? "-"
                                  : (found->refused ? "refused " : "read ") + bytes_to_hex(found->read));
    }
    EXPECT_EQ(verdicts, GetParam().verdicts);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, AnswerOrders,
    ::testing::Values(
        OrderCase{"InOrder",
                  {"read 16 02", "read 11", "read 16 12"},
                  {"16 02 01", "FA", "16 12 02"},
                  {"read 16 02", "refused 11", "read 16 12"}},
        OrderCase{"CommandsBetweenPolls",
                  {"read 16 02", "set 16 22 01", "read 16 22", "read 16 41"},
                  {"16 02 00", "FB", "16 22 01", "FA"},
                  {"read 16 02", "-", "read 16 22", "refused 16 41"}},
        OrderCase{"RefusedCommandIsNoRead", {"set 11 10"}, {"FA"}, {"-"}},
        // A lost answer: the next reply with data names its read, and the FA after it the next one.
        OrderCase{"LostAnswerResyncs",
                  {"read 16 02", "read 14 12", "read 21 00"},
                  {"14 12 01 28", "FA"},
                  {"read 14 12", "refused 21 00"}},
        OrderCase{
            "UnaskedReplies", {"read 1C 01"}, {"03 00 40 07 07 00", "FB", "FA"}, {"-", "read 1C 01", "-"}},
        // A set's own layout is no answer to it: the reply with data belongs to a read.
        OrderCase{"SetIsNotAnsweredByData",
                  {"set 16 22 01", "read 16 22"},
                  {"16 22 01", "FB"},
                  {"read 16 22", "-"}}),
    [](const auto& info) { return info.param.name; });

TEST(AnswerOrder, ARadioThatNeverAnswersCannotGrowIt) {
    AnswerOrder order;
    order.written(build_civ(hex("11")), true);  // pushed out by the ones after it
    for (std::size_t i = 0; i < AnswerOrder::MAX_WAITING; ++i) order.written(build_civ(hex("16 41")), true);
    const auto first = order.answered(hex("FA"));
    ASSERT_TRUE(first);
    EXPECT_EQ(bytes_to_hex(first->read), "16 41");
}

// On a line at 115200 baud the answers of a pass that reads the radio's channels are still arriving when
// the next pass writes: both passes' frames wait at once, and the oldest must still find its answer.
TEST(AnswerOrder, TwoPassesOfPollsAndChannelReadsWaitAtOnce) {
    AnswerOrder order;
    std::vector<std::string> answers;  // the radio's, in the order of the frames
    int channel = 0;
    const auto pass = [&](int polls) {
        for (int i = 0; i < polls; ++i) {
            order.written(build_civ(hex("15 02")), true);
            answers.push_back("15 02 00 60");
        }
        for (int i = 0; i < 10; ++i) {
            const std::string read = "1A 00 00 " + std::to_string(10 + ++channel);
            order.written(build_civ(hex(read)), true);
            answers.push_back(read + " FF");
        }
    };
    pass(12 + 21);  // a fast and a slow cycle
    pass(12);
    int reads_answered = 0;
    for (const auto& answer : answers) {
        const auto asked = order.answered(hex(answer));
        ASSERT_TRUE(asked) << answer;
        if (asked->read[0] == 0x1A) ++reads_answered;
    }
    EXPECT_EQ(reads_answered, 20);
}

}  // namespace
