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

// The dB scale's lines every DB_PER_SCALE_LINE from the reference level at the top down to the bottom of
// the scale, 80 dB below: "+10 dB", "0 dB", "−10 dB", … ("−2.5 dB" for a half-dB level).
inline constexpr int DB_PER_SCALE_LINE = 10;
std::vector<QString> db_scale_labels(double reference_db);

// Frequencies on round steps across the axis, at most `max_labels` of them, each with its label in MHz
// carrying as many decimals as the step needs.
std::vector<std::pair<std::int64_t, QString>> frequency_ticks(const SweepAxis& axis, double max_labels);

// "14.0803 MHz": the frequency under the pointer, with the decimals of the tuning step.
QString pointer_text(std::int64_t hz, std::int64_t step_hz);

// What a screen reader says of a sweep: the centre and span (or the edges), out of range, and the
// strongest signals with their levels over the noise floor.
std::string spoken_sweep(const Sweep& sweep, const BandView& band);
