// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scope/signals.hpp"
#include "scope/sweep.hpp"

// "±2.5 kHz", "±25 kHz": a centre-mode span by its half-span.
std::string span_text(std::int64_t half_span_hz);

// "0 dB", "−10 dB": a line of the dB scale, below the reference level.
QString db_label(int db);

// Frequencies on round steps across the axis, at most `max_labels` of them, each with its label in MHz
// carrying as many decimals as the step needs.
std::vector<std::pair<std::int64_t, QString>> frequency_ticks(const SweepAxis& axis, double max_labels);

// What a screen reader says of a sweep: the centre and span (or the edges), out of range, and the
// strongest signals with their levels over the noise floor.
std::string spoken_sweep(const Sweep& sweep, const BandView& band);
