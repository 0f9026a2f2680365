// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "scope/sweep.hpp"

// A damaged frequency digit can still be valid BCD, and the protocol has no checksum: a sweep whose header
// (axis and out-of-range flag) breaks a steady run is shown only once the next sweep has the same header,
// so a real change (a turn of the dial, a new span) shows one sweep late and a damaged header never. If
// the run comes back instead, the odd sweep is counted as damaged. While the dial turns fast enough to
// move every sweep, the scope waits for it to settle.
class AxisGuard {
public:
    // The sweep to show now, if any.
    std::optional<Sweep> pass(const Sweep& sweep);
    std::uint64_t dropped() const { return dropped_; }

private:
    struct Frame {  // what a header says: the axis, and whether the band is out of range
        SweepAxis axis;
        bool out_of_range;
        bool operator==(const Frame&) const = default;
    };
    static Frame frame_of(const Sweep& sweep) { return {sweep.axis, sweep.out_of_range}; }

    std::optional<Frame> steady_;
    std::optional<Sweep> held_;
    std::uint64_t dropped_ = 0;
};
