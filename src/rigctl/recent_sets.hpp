// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "rigctl/station.hpp"

// What clients (and the window's receiver controls) have just set, laid over the mirror: a client reads
// back its own set at once, before the radio reports it at a later poll. A value stands until a snapshot from
// the radio shows it, and for at most HOLD_SEC; the console's own early writes to the mirror do not count, as
// a pass already under way may still bring the old value.
class RecentSets {
public:
    static constexpr double HOLD_SEC = 1.0;
    static constexpr std::size_t FIELD_COUNT = 48;

    // Holds every field that `wanted` has, from `now` on, until a snapshot that the radio made after
    // answering the queued frame `written` (its ticket) shows it.
    void hold(const RadioView& wanted, double now, std::uint64_t written);
    // A snapshot from the radio, made once it had answered the queued frames up to `answered_through`:
    // the values it shows are no longer held. An older one may show a value from before the set, equal
    // to the one held only by chance (set back to what it was).
    void seen(const RadioView& snapshot, std::uint64_t answered_through);
    RadioView over(RadioView mirror, double now);

private:
    RadioView held_;
    std::array<double, FIELD_COUNT> since_{};
    std::array<std::uint64_t, FIELD_COUNT> written_{};
};
