// SPDX-License-Identifier: GPL-3.0-or-later
#include "keying/keeper.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {
const int PROGRAM_A = 1;
const int PROGRAM_B = 2;

struct Keeper : ::testing::Test {
    double now = 1000.0;
    TransmitKeeper keeper{[this] { return now; }};
};

// Each way a keying starts and ends: what the stop puts on the wire, and whether a box keeps new
// keyings out until it closes.
struct EndCase {
    Holder who;
    StopReason why;
    Stop wire;
    bool box;
};
struct KeyingEnds : Keeper, ::testing::WithParamInterface<EndCase> {};

TEST_P(KeyingEnds, EveryHolderGoesAndTheBoxRefusesUntilClosed) {
    const auto [who, why, wire, box] = GetParam();
    const void* program = who == Holder::Program ? &PROGRAM_A : nullptr;
    ASSERT_TRUE(keeper.hold(who, program));
    ASSERT_TRUE(keeper.hold(Holder::Program, &PROGRAM_B));
    EXPECT_TRUE(keeper.keyed());
    EXPECT_TRUE(keeper.transmitting());
    EXPECT_EQ(keeper.keying_began(), now);

    const Stop stop = keeper.stop_all(why);
    EXPECT_EQ(stop.cw_first, wire.cw_first);
    EXPECT_EQ(stop.tx_off, wire.tx_off);
    EXPECT_FALSE(keeper.keyed());
    EXPECT_FALSE(keeper.transmitting());
    EXPECT_EQ(keeper.keying_began(), std::nullopt);
    EXPECT_EQ(keeper.may_key(), !box);
    EXPECT_EQ(keeper.hold(Holder::Program, &PROGRAM_B), !box);
    EXPECT_EQ(keeper.hold(Holder::Cw), !box);
    keeper.box_closed();
    EXPECT_TRUE(keeper.hold(Holder::Cw));
    // A bar held through the stop keys nothing until it is let go and pressed anew.
    EXPECT_EQ(keeper.hold(Holder::SpaceBar), who != Holder::SpaceBar);
    keeper.release(Holder::SpaceBar);
    EXPECT_TRUE(keeper.hold(Holder::SpaceBar));
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyingEnds,
    ::testing::Values(EndCase{Holder::SpaceBar, StopReason::Timeout, {false, true}, true},
                      EndCase{Holder::Program, StopReason::Timeout, {false, true}, true},
                      EndCase{Holder::Cw, StopReason::Timeout, {true, true}, true},
                      EndCase{Holder::SpaceBar, StopReason::TuneLimit, {false, true}, true},
                      EndCase{Holder::Cw, StopReason::TuneLimit, {true, true}, true},
                      EndCase{Holder::SpaceBar, StopReason::Close, {false, true}, false},
                      EndCase{Holder::Program, StopReason::PortChange, {false, true}, false},
                      EndCase{Holder::Cw, StopReason::PowerOff, {true, true}, false},
                      EndCase{Holder::Program, StopReason::LinkGone, {false, true}, false}));

// CW keys through the radio's break-in: it counts for the timeout and is stopped first, but the console
// sent no TX ON, so no TX OFF follows.
TEST_F(Keeper, CwAloneIsAKeyingWithoutTxOn) {
    ASSERT_TRUE(keeper.hold(Holder::Cw));
    EXPECT_FALSE(keeper.keyed());
    EXPECT_TRUE(keeper.keying());
    EXPECT_TRUE(keeper.transmitting());
    EXPECT_EQ(keeper.keying_began(), now);
    keeper.set_timeout(5.0);
    now += 5;
    EXPECT_EQ(keeper.due(), StopReason::Timeout);
    const Stop stop = keeper.stop_all(StopReason::Timeout);
    EXPECT_TRUE(stop.cw_first);
    EXPECT_FALSE(stop.tx_off);
}

TEST_F(Keeper, TransmitsWhileAnyoneHoldsAndLastReleaseEndsTheKeying) {
    ASSERT_TRUE(keeper.hold(Holder::SpaceBar));
    now += 2;
    ASSERT_TRUE(keeper.hold(Holder::Program, &PROGRAM_A));
    ASSERT_TRUE(keeper.hold(Holder::Program, &PROGRAM_A));  // twice is one hold
    EXPECT_EQ(keeper.keying_began(), now - 2);              // one keying, from its first holder
    keeper.release(Holder::SpaceBar);
    keeper.release(Holder::Program, &PROGRAM_B);  // another program's release frees nothing
    EXPECT_TRUE(keeper.keyed());
    keeper.release(Holder::Program, &PROGRAM_A);
    EXPECT_FALSE(keeper.keyed());
    EXPECT_EQ(keeper.keying_began(), std::nullopt);
    EXPECT_EQ(keeper.stop_all(StopReason::Close).tx_off, false);  // nothing keyed: nothing to unkey
}

struct TimeoutCase {
    std::optional<double> seconds;
    double after;
    bool up;
};
struct Timeout : Keeper, ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(Timeout, IsUpAfterItsSeconds) {
    keeper.set_timeout(GetParam().seconds);
    ASSERT_TRUE(keeper.hold(Holder::Program, &PROGRAM_A));
    now += GetParam().after;
    EXPECT_EQ(keeper.due(), GetParam().up ? std::optional(StopReason::Timeout) : std::nullopt);
}

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(Table, Timeout,
                         ::testing::Values(TimeoutCase{5.0, 4.9, false}, TimeoutCase{5.0, 5.0, true},
                                           TimeoutCase{0.0, 0.0, true}, TimeoutCase{NaN, 119.9, false},
                                           TimeoutCase{NaN, 120.0, true}, TimeoutCase{INF, 1e9, false},
                                           TimeoutCase{std::nullopt, 1e9, false}));

TEST_F(Keeper, TuneIsTheRadiosAndItsLimitUnkeysIt) {
    EXPECT_TRUE(keeper.may_tune());
    EXPECT_FALSE(keeper.hold(Holder::Tune));  // only the radio's reports hold a tune
    keeper.radio_reports(false, true);
    EXPECT_TRUE(keeper.transmitting());
    EXPECT_FALSE(keeper.keyed());
    EXPECT_FALSE(keeper.may_tune());
    now += TransmitKeeper::TUNE_LIMIT_SEC - 0.1;
    keeper.radio_reports(false, true);  // the same tune: its limit counts from the first report
    EXPECT_EQ(keeper.due(), std::nullopt);
    now += 0.1;
    EXPECT_EQ(keeper.due(), StopReason::TuneLimit);
    EXPECT_TRUE(keeper.stop_all(StopReason::TuneLimit).tx_off);
    now += 100;
    keeper.radio_reports(false, true);  // a tuner that never finishes is stopped once
    EXPECT_EQ(keeper.due(), std::nullopt);
    EXPECT_FALSE(keeper.hold(Holder::Program, &PROGRAM_A));  // the box is open
    keeper.box_closed();
    keeper.radio_reports(false, false);
    keeper.radio_reports(false, true);  // a new tune has its own limit
    now += TransmitKeeper::TUNE_LIMIT_SEC;
    EXPECT_EQ(keeper.due(), StopReason::TuneLimit);
}

TEST_F(Keeper, ChecksRunOnWhileABoxIsOpen) {
    keeper.set_timeout(5.0);
    ASSERT_TRUE(keeper.hold(Holder::SpaceBar));
    now += 5;
    ASSERT_EQ(keeper.due(), StopReason::Timeout);
    keeper.stop_all(StopReason::Timeout);
    EXPECT_EQ(keeper.due(), std::nullopt);
    keeper.radio_reports(false, true);  // a tune begun at the radio under the timeout's box
    now += TransmitKeeper::TUNE_LIMIT_SEC;
    EXPECT_EQ(keeper.due(), StopReason::TuneLimit);
}

TEST_F(Keeper, KeyedAtTheRadioTransmitsButIsNotTheConsoles) {
    keeper.radio_reports(true, false);
    EXPECT_TRUE(keeper.transmitting());
    EXPECT_FALSE(keeper.keyed());
    EXPECT_FALSE(keeper.may_tune());
    EXPECT_FALSE(keeper.stop_all(StopReason::PowerOff).tx_off);
}
}  // namespace
