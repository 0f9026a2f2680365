// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scope/sweep.hpp"

// What stands out of a sweep: the noise floor (its median) and the strongest signals above it. A signal
// is a run of neighbouring points at least SIGNAL_MARGIN_DB over the floor, found at its peak.
inline constexpr double SIGNAL_MARGIN_DB = 6.0;

struct Signal {
    std::int64_t hz;
    double db_over_noise;
    bool operator==(const Signal&) const = default;
};

struct BandView {
    double noise_floor_db;          // below the reference level, 0 to -80
    std::vector<Signal> strongest;  // strongest first
};

BandView strongest_signals(const Sweep& sweep, std::size_t count);
