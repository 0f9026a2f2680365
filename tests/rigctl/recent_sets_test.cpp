#include "rigctl/recent_sets.hpp"

#include <gtest/gtest.h>

namespace {
RadioView at(std::int64_t hz) {
    RadioView v;
    v.sel_hz = hz;
    return v;
}

TEST(RecentSets, AReadAfterASetAnswersTheSetUntilTheMirrorShowsIt) {
    RecentSets recent;
    recent.hold(at(7074055), 100.0);
    EXPECT_EQ(recent.over(at(7074000), 100.1).sel_hz, 7074055);
    EXPECT_EQ(recent.over(at(7074055), 100.3).sel_hz, 7074055);
    // Once shown, the mirror speaks again: a later change on the radio itself is read at once.
    EXPECT_EQ(recent.over(at(7074000), 100.4).sel_hz, 7074000);
}

TEST(RecentSets, ASetStandsAtMostOneSecond) {
    RecentSets recent;
    recent.hold(at(7074055), 100.0);
    EXPECT_EQ(recent.over(at(7074000), 100.99).sel_hz, 7074055);
    EXPECT_EQ(recent.over(at(7074000), 101.0).sel_hz, 7074000);
}

TEST(RecentSets, OnlyTheFieldsSetAreHeld) {
    RecentSets recent;
    RadioView keyed;
    keyed.tx = true;
    recent.hold(keyed, 5.0);
    RadioView mirror = at(3);
    mirror.tx = false;
    const RadioView seen = recent.over(mirror, 5.1);
    EXPECT_EQ(seen.tx, true);
    EXPECT_EQ(seen.sel_hz, 3);
}
}  // namespace
