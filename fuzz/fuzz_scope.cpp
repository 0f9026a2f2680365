// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes on the radio's line, in arbitrary read sizes, through the splitter and the worker's
// scope side as the worker drives it: waveform frames into sweeps, answers matched to the frames written
// (some chunks are frames the worker wrote rather than read), settings read-backs.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "civ/frame.hpp"
#include "fuzz_check.hpp"
#include "link/scope_tap.hpp"

namespace {
constexpr std::uint8_t WRITTEN = 0x80;

// What the console would take from the hand-over.
void check(ScopeHandOver& taken) {
    if (const auto delivery = taken.take_sweep()) {
        const Sweep& sweep = delivery->sweep;
        require(sweep.axis.low_hz >= 0 && sweep.axis.high_hz > sweep.axis.low_hz, "a sweep has a width");
        require(std::ranges::all_of(sweep.amplitude, [](std::uint8_t a) { return a <= AMPLITUDE_TOP; }),
                "amplitudes stay on the scale");
    }
    for (const Bytes& refused : taken.take_refused())
        require(!refused.empty() && refused[0] == SCOPE_CMD, "only scope frames are reported refused");
    const ScopeSettings settings = taken.settings().settings;
    require(!settings.ref_level_half_db || (*settings.ref_level_half_db >= REF_LEVEL_MIN_HALF_DB &&
                                            *settings.ref_level_half_db <= REF_LEVEL_MAX_HALF_DB),
            "the reference level stays in its range");
    require(!settings.half_span_hz || std::ranges::find(SCOPE_HALF_SPANS_HZ, *settings.half_span_hz) !=
                                          std::end(SCOPE_HALF_SPANS_HZ),
            "a span is one of the radio's");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScopeHandOver hand_over;
    ScopeTap tap(hand_over);
    AnswerOrder answers;
    hand_over.want(size % 2 == 0);
    Bytes rolling;
    std::size_t at = 0;
    while (at < size) {
        // The first byte of each chunk says whether the worker wrote it and how long it is, 1 to 128 bytes.
        const bool written = (data[at] & WRITTEN) != 0;
        const std::size_t take = std::min<std::size_t>(1 + (data[at] & ~WRITTEN), size - at - 1);
        const Bytes chunk(data + at + 1, data + at + 1 + take);
        at += 1 + take;
        if (written) {
            answers.written(chunk, is_scope_frame(chunk) || (chunk.size() % 2) == 0);
            continue;
        }
        rolling.insert(rolling.end(), chunk.begin(), chunk.end());
        for (const auto& raw : extract_frames(rolling)) {
            const auto frame = parse_civ_frame(raw);
            if (!frame || tap.take_sweep_frame(frame->payload, std::chrono::steady_clock::time_point{}))
                continue;
            if (frame->dest == CTRL_ADDR) {
                if (const auto answer = answers.answered(frame->payload)) tap.take_answer(*answer);
            }
            tap.take_reading(frame->payload);
        }
        check(hand_over);
        require(rolling.size() <= MAX_PENDING_BYTES, "the receive buffer stays bounded");
    }
    return 0;
}
