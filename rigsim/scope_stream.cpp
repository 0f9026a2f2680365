// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigsim/scope_stream.hpp"

#include <cstdio>

namespace {
// A waveform frame: FE FE E0 94 27 00 00 <division> <last division> <amplitudes> FD.
constexpr std::size_t FIRST_AMPLITUDE = 9;
constexpr std::size_t DEST = 2, SRC = 3;

std::string hex64(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}
}  // namespace

// Returns at once while a waveform frame has yet to start, so sweeps never pile up behind a slow
// line. The due time starts at the clock's epoch, which lets the first sweep go out without a
// wait.
void ScopeStream::feed(Clock::time_point now, double epoch_seconds) {
    if (!radio_.scope().streaming() || line_.stream_waiting() || now < next_sweep_) return;
    next_sweep_ = now + radio_.scope().sweep_interval();
    const Sweep sweep =
        radio_.scope().sweep(std::as_const(radio_).selected(), radio_.state().tx, epoch_seconds);
    // Follows the damage byte by byte; once reset it stays empty for the rest of the sweep.
    std::optional<Sweep> as_sent = sweep;
    auto frames = waveform_frames(sweep);
    for (std::size_t division = 1; division <= frames.size(); ++division) {
        Bytes& frame = frames[division - 1];
        for (const std::size_t at : noise_.damage(frame)) {
            const bool amplitude = division > 1 && at >= FIRST_AMPLITUDE && at + 1 < frame.size();
            const bool address = (at == DEST || at == SRC) && frame[at] != CIV_END;  // no receiver reads them
            if (amplitude && frame[at] <= AMPLITUDE_TOP && as_sent) {
                // Division 1 carries no amplitudes, so division 2 starts at point 0: byte 11 of
                // division 3 is point DIVISION_POINTS + 2.
                as_sent->amplitude[(division - 2) * DIVISION_POINTS + at - FIRST_AMPLITUDE] = frame[at];
            } else if (!address) {
                as_sent.reset();
            }
        }
        line_.stream(std::move(frame));
    }
    if (noise_.on())
        note_("SWEEP " + hex64(sweep_fingerprint(sweep)) + " " +
              (as_sent ? hex64(sweep_fingerprint(*as_sent)) : "-"));
}

std::optional<std::chrono::milliseconds> ScopeStream::next_feed(Clock::time_point now) const {
    if (!radio_.scope().streaming() || line_.stream_waiting()) return std::nullopt;
    // Rounded up, since a wait cut to 0 ms would make the caller's poll() spin until the sweep is
    // due.
    return std::chrono::ceil<std::chrono::milliseconds>(std::max(next_sweep_ - now, Clock::duration::zero()));
}
