// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "rigsim/line_noise.hpp"
#include "rigsim/paced_line.hpp"
#include "rigsim/sim_radio.hpp"

// Puts the scope's sweeps on the line while the radio streams them: the next sweep as soon as the last
// one has started out and the scope's speed allows, so at speed fast the line is always full.
class ScopeStream {
public:
    using Clock = PacedLine::Clock;
    // `note` gets, for each sweep, "SWEEP <as meant> <as sent>": the fingerprints of the sweep as the
    // radio meant it and as the line noise left it, or "-" where the noise broke more than amplitudes.
    ScopeStream(SimRadio& radio, PacedLine& line, LineNoise& noise,
                std::function<void(const std::string&)> note)
        : radio_(radio), line_(line), noise_(noise), note_(std::move(note)) {}

    // Queues the next sweep when it is due.
    void feed(Clock::time_point now, double epoch_seconds);
    // How long until a sweep is due while the line has room; none when nothing is due.
    std::optional<std::chrono::milliseconds> next_feed(Clock::time_point now) const;

private:
    SimRadio& radio_;
    PacedLine& line_;
    LineNoise& noise_;
    std::function<void(const std::string&)> note_;
    Clock::time_point next_sweep_{};
};
