// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <random>

#include "civ/frame.hpp"
#include "scope/scope_frames.hpp"
#include "scope/sweep.hpp"

struct SimVfo;

// The transceiver's spectrum scope: its switches and settings, the answers to command 27, and the band it
// sees. The band is a noise floor with some variation, a few steady carriers and a block of FT8-like
// bursts that come and go in 15-second cycles, all around the FT8 frequency nearest the VFO in use, and
// the radio's own signal while it transmits.
class SimScope {
public:
    struct State {
        bool display = false;  // the scope on the radio's own screen
        bool output = false;   // waveform data on the CI-V port
        ScopeMode mode = ScopeMode::centre;
        std::int64_t half_span_hz = 25'000;
        std::int64_t fixed_low_hz = 14'000'000, fixed_high_hz = 14'050'000;  // the fixed modes' edges
        int ref_level_half_db = 0;
        ScopeSpeed speed = ScopeSpeed::fast;
    };
    // The steady carriers, in hertz from the FT8 frequency, and their levels in dB below the reference.
    struct Carrier {
        std::int64_t offset_hz;
        double level_db;
    };
    static constexpr Carrier CARRIERS[] = {{6'000, -15}, {-2'800, -28}, {-11'000, -36}, {17'500, -42}};

    explicit SimScope(std::uint32_t seed) : rng_(seed) {}

    // The answer's payload to a 27 command: a reading, FB or FA.
    Bytes answer(const Bytes& payload, const SimVfo& in_use);
    // Waveform data goes out while the scope shows and its output is on.
    bool streaming() const { return state_.display && state_.output; }
    // The shortest time from one sweep to the next at the scope's speed; fast is as fast as the line goes.
    std::chrono::milliseconds sweep_interval() const;
    // The band as the scope sees it now; `epoch_seconds` places the bursts in their 15-second cycles.
    Sweep sweep(const SimVfo& in_use, bool transmitting, double epoch_seconds);

    State& state() { return state_; }
    const State& state() const { return state_; }

private:
    SweepAxis axis(const SimVfo& in_use) const;
    double band_level_db(double hz, double point_step_hz, std::int64_t ft8_hz, double epoch_seconds);

    State state_;
    std::mt19937 rng_;
};
