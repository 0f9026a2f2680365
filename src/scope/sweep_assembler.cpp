// SPDX-License-Identifier: GPL-3.0-or-later
#include "scope/sweep_assembler.hpp"

#include <algorithm>

#include "civ/bcd.hpp"
#include "civ/bcd_byte.hpp"
#include "scope/scope_frames.hpp"

namespace {
constexpr std::size_t DIVISION_HEAD = 5;  // 27 00 <scope> <division> <last division>
constexpr std::size_t AXIS_BYTES = 12;    // mode, two frequencies, out of range
// Amplitudes a header may carry: what the divisions after it leave.
constexpr std::size_t HEADER_POINTS_MAX = SWEEP_POINTS - (LAST_DIVISION - 2) * DIVISION_POINTS;

// The division number of a waveform frame of the main scope, 1..LAST_DIVISION of LAST_DIVISION.
std::optional<int> division_of(std::span<const std::uint8_t> payload) {
    if (payload.size() < DIVISION_HEAD || !is_waveform_payload(payload) || payload[2] != MAIN_SCOPE)
        return std::nullopt;
    const auto division = bcd_byte_value(payload[3]);
    if (!division || *division < 1 || *division > LAST_DIVISION ||
        bcd_byte_value(payload[4]) != LAST_DIVISION)
        return std::nullopt;
    return division;
}

// Mode, two frequencies and the out-of-range byte; no value for anything the radio cannot mean.
std::optional<std::pair<SweepAxis, bool>> read_axis(std::span<const std::uint8_t> bytes) {
    if (bytes[0] > static_cast<std::uint8_t>(ScopeMode::scroll_fixed) || bytes[11] > 1) return std::nullopt;
    const auto mode = static_cast<ScopeMode>(bytes[0]);
    const auto first = decode_freq_bcd5_to_hz(bytes.subspan(1, 5));
    const auto second = decode_freq_bcd5_to_hz(bytes.subspan(6, 5));
    if (!first || !second) return std::nullopt;
    SweepAxis axis{mode, *first, *second};
    if (is_centred(mode)) axis = {mode, *first - *second, *first + *second};  // centre and half-span
    if (axis.low_hz < 0 || axis.high_hz <= axis.low_hz) return std::nullopt;
    return std::pair{axis, bytes[11] == 1};
}
}  // namespace

std::optional<Sweep> SweepAssembler::add(std::span<const std::uint8_t> payload) {
    const auto division = division_of(payload);
    if (division == 1) {
        if (next_ >= 2) ++dropped_;  // the rest of the sweep in progress went missing
        next_ = 2;
        if (!start(payload)) drop();
        return std::nullopt;
    }
    if (next_ == 0) return std::nullopt;
    if (division != next_ || !append(std::span(payload).subspan(DIVISION_HEAD))) {
        drop();
        return std::nullopt;
    }
    if (next_ < LAST_DIVISION) {
        ++next_;
        return std::nullopt;
    }
    next_ = 1;
    return building_;
}

bool SweepAssembler::start(std::span<const std::uint8_t> payload) {
    if (payload.size() < DIVISION_HEAD + AXIS_BYTES) return false;
    const auto axis = read_axis(payload.subspan(DIVISION_HEAD, AXIS_BYTES));
    const auto points = payload.subspan(DIVISION_HEAD + AXIS_BYTES);
    if (!axis || points.size() > HEADER_POINTS_MAX) return false;
    building_.axis = axis->first;
    building_.out_of_range = axis->second;
    filled_ = 0;
    return take(points);
}

bool SweepAssembler::append(std::span<const std::uint8_t> points) {
    const std::size_t wanted = next_ == LAST_DIVISION ? SWEEP_POINTS - filled_ : DIVISION_POINTS;
    return points.size() == wanted && take(points);
}

bool SweepAssembler::take(std::span<const std::uint8_t> points) {
    if (filled_ + points.size() > SWEEP_POINTS) return false;
    if (std::ranges::any_of(points, [](std::uint8_t a) { return a > AMPLITUDE_TOP; })) return false;
    std::ranges::copy(points, building_.amplitude.begin() + static_cast<std::ptrdiff_t>(filled_));
    filled_ += points.size();
    return true;
}

void SweepAssembler::drop() {
    ++dropped_;
    next_ = 0;
}
