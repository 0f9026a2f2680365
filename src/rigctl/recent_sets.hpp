#pragma once

#include <array>

#include "rigctl/station.hpp"

// What clients have just set, laid over the mirror: a client reads back its own set at once, before the
// radio reports it at a later poll. A value stands until the mirror shows it, and for at most HOLD_SEC.
class RecentSets {
public:
    static constexpr double HOLD_SEC = 1.0;
    static constexpr std::size_t FIELD_COUNT = 16;

    // Holds every field that `wanted` has, from `now` on.
    void hold(const RadioView& wanted, double now);
    RadioView over(RadioView mirror, double now);

private:
    RadioView held_;
    std::array<double, FIELD_COUNT> since_{};
};
