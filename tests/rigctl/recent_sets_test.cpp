// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/recent_sets.hpp"

#include <gtest/gtest.h>

namespace {
RadioView at(std::int64_t hz) {
    RadioView v;
    v.sel_hz = hz;
    return v;
}

TEST(RecentSets, AReadAfterASetAnswersTheSetUntilASnapshotShowsIt) {
    RecentSets recent;
    recent.hold(at(7074055), 100.0, 7);
    EXPECT_EQ(recent.over(at(7074000), 100.1).sel_hz, 7074055);
    // The console's own early write to the mirror is not the radio's word: a stale pass may follow it.
    EXPECT_EQ(recent.over(at(7074055), 100.2).sel_hz, 7074055);
    recent.seen(at(7074000), 7);  // a pass that began before the frame was written
    EXPECT_EQ(recent.over(at(7074000), 100.3).sel_hz, 7074055);
    recent.seen(at(7074055), 7);
    // Once the radio has shown it, the mirror speaks again: a later turn of the dial is read at once.
    EXPECT_EQ(recent.over(at(7074000), 100.4).sel_hz, 7074000);
}

// Set back to what it was: a snapshot made before the radio answered the set shows the held value only
// by chance, and a value set in between could still follow it.
TEST(RecentSets, OnlyASnapshotMadeAfterTheSetWasAnsweredEndsTheHold) {
    RecentSets recent;
    recent.hold(at(7074000), 100.0, 12);
    recent.seen(at(7074000), 11);
    EXPECT_EQ(recent.over(at(7075000), 100.1).sel_hz, 7074000);
    recent.seen(at(7074000), 12);
    EXPECT_EQ(recent.over(at(7075000), 100.2).sel_hz, 7075000);
}

TEST(RecentSets, ASetStandsAtMostOneSecond) {
    RecentSets recent;
    recent.hold(at(7074055), 100.0, 1);
    EXPECT_EQ(recent.over(at(7074000), 100.99).sel_hz, 7074055);
    EXPECT_EQ(recent.over(at(7074000), 101.0).sel_hz, 7074000);
}

TEST(RecentSets, OnlyTheFieldsSetAreHeld) {
    RecentSets recent;
    RadioView keyed;
    keyed.tx = true;
    recent.hold(keyed, 5.0, 1);
    RadioView mirror = at(3);
    mirror.tx = false;
    const RadioView seen = recent.over(mirror, 5.1);
    EXPECT_EQ(seen.tx, true);
    EXPECT_EQ(seen.sel_hz, 3);
}
}  // namespace
