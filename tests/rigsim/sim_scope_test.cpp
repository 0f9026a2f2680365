// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "rigsim/front_panel.hpp"
#include "rigsim/paced_line.hpp"
#include "rigsim/sim_radio.hpp"
#include "scope/signals.hpp"
#include "scope/sweep_assembler.hpp"
#include "support/hex.hpp"

namespace {

// The single answer's payload to one frame carrying `payload`, in hex.
std::string ask(SimRadio& radio, const std::string& payload) {
    Bytes answers = radio.receive(build_civ(hex(payload)));
    const auto frames = extract_frames(answers);
    if (frames.size() != 1) return std::to_string(frames.size()) + " answers";
    return bytes_to_hex(parse_civ_frame(frames[0])->payload);
}

TEST(SimScope, AnswersTheScopeCommandsLikeTheRadio) {
    SimRadio radio({.drift = false});
    const std::pair<const char*, const char*> exchanges[] = {
        {"27 10", "27 10 00"},
        {"27 11", "27 11 00"},
        {"27 10 01", "FB"},
        {"27 11 01", "FB"},
        {"27 10", "27 10 01"},
        {"27 11", "27 11 01"},
        {"27 10 02", "FA"},
        {"27 14 00", "27 14 00 00"},
        {"27 14 00 01", "FB"},
        {"27 14 00", "27 14 00 01"},
        {"27 14 00 04", "FA"},
        {"27 15 00", "27 15 00 00 50 02 00 00"},
        {"27 15 00 00 00 10 00 00", "FB"},
        {"27 15 00", "27 15 00 00 00 10 00 00"},
        {"27 15 00 00 00 11 00 00", "FA"},  // no ±110 kHz span
        {"27 19 00", "27 19 00 00 00 00"},
        {"27 19 00 05 50 01", "FB"},
        {"27 19 00", "27 19 00 05 50 01"},
        {"27 19 00 20 50 00", "FA"},
        {"27 1A 00", "27 1A 00 00"},
        {"27 1A 00 02", "FB"},
        {"27 1A 00", "27 1A 00 02"},
        {"27 14 01", "FA"},
        {"27 16 00", "FA"},
        {"27", "FA"},
    };
    for (const auto& [asked, answered] : exchanges) EXPECT_EQ(ask(radio, asked), answered) << asked;
    EXPECT_TRUE(radio.scope().streaming());
    ASSERT_TRUE(operate_front_panel(radio, "scope off"));
    EXPECT_FALSE(radio.scope().streaming());  // the radio's own scope off: no data goes out
    EXPECT_EQ(operate_front_panel(radio, "scope on")->log, "SCOPE ON");
    EXPECT_TRUE(radio.scope().streaming());
    EXPECT_FALSE(operate_front_panel(radio, "scope maybe"));
}

// What the sweep shows at the strongest point around `hz`, in dB over the floor.
double over_noise_near(const Sweep& sweep, std::int64_t hz) {
    const BandView view = strongest_signals(sweep, 40);
    for (const Signal& signal : view.strongest) {
        if (std::llabs(signal.hz - hz) <= 150) return signal.db_over_noise;
    }
    return 0;
}

TEST(SimScope, TheBandAroundTheFt8FrequencyPlacedByTheVfoAndSpan) {
    SimRadio radio({.drift = false});
    SimScope& scope = radio.scope();
    const SimVfo vfo{14'074'000, 0x01, 1};
    const double cycle_start = 1'800'000'000.0;  // a multiple of 15 s
    const Sweep sweep = scope.sweep(vfo, false, cycle_start + 5);
    EXPECT_EQ(sweep.axis, (SweepAxis{ScopeMode::centre, 14'049'000, 14'099'000}));
    EXPECT_FALSE(sweep.out_of_range);
    const BandView view = strongest_signals(sweep, 3);
    EXPECT_NEAR(view.noise_floor_db, -66, 2);
    ASSERT_FALSE(view.strongest.empty());
    EXPECT_NEAR(static_cast<double>(view.strongest[0].hz), 14'080'000, 110);  // the strongest carrier
    EXPECT_GT(over_noise_near(sweep, 14'071'200), 20);                        // another one
    // FT8 bursts sound 0.5 s to 13.1 s into each cycle, 300 Hz to 2.8 kHz above the dial frequency.
    const auto ft8_energy = [&](double at) {
        const Sweep s = scope.sweep(vfo, false, at);
        int loud = 0;
        for (std::size_t i = 0; i < SWEEP_POINTS; ++i) {
            const double hz = point_hz(s.axis, i);
            if (hz > 14'074'300 && hz < 14'076'800 && s.amplitude[i] > 80) ++loud;
        }
        return loud;
    };
    EXPECT_GT(ft8_energy(cycle_start + 5), 3);
    EXPECT_EQ(ft8_energy(cycle_start + 14), 0);
    // Transmitting USB, the radio's own signal fills its pass band near the top of the scale.
    const Sweep keyed = scope.sweep(vfo, true, cycle_start + 14);
    EXPECT_GT(keyed.amplitude[static_cast<std::size_t>((14'075'500.0 - 14'049'000) / 50'000 * 474)], 150);

    // A wider span and a higher reference level move the band on the screen.
    ASSERT_EQ(ask(radio, "27 15 00 00 00 10 00 00"), "FB");  // ±100 kHz
    ASSERT_EQ(ask(radio, "27 19 00 10 00 00"), "FB");        // +10 dB
    const Sweep wide = scope.sweep(vfo, false, cycle_start + 14);
    EXPECT_EQ(wide.axis, (SweepAxis{ScopeMode::centre, 13'974'000, 14'174'000}));
    EXPECT_NEAR(strongest_signals(wide, 1).noise_floor_db, -56, 2);
    // In fixed mode the edges stay where they were when it was chosen; the VFO may leave them.
    ASSERT_EQ(ask(radio, "27 14 00 01"), "FB");
    const Sweep away = scope.sweep({14'300'000, 0x01, 1}, false, cycle_start);
    EXPECT_EQ(away.axis, (SweepAxis{ScopeMode::fixed, 13'974'000, 14'174'000}));
    EXPECT_TRUE(away.out_of_range);
}

TEST(SimScope, ItsFramesAssembleToTheSweepItMeant) {
    SimRadio radio({.drift = false});
    const Sweep sweep = radio.scope().sweep({7'074'000, 0x00, 1}, false, 0);
    SweepAssembler assembler;
    std::optional<Sweep> assembled;
    for (const Bytes& frame : waveform_frames(sweep))
        assembled = assembler.add(parse_civ_frame(frame)->payload);
    EXPECT_EQ(assembled, sweep);
}

using namespace std::chrono_literals;

TEST(PacedLine, CarriesNoMoreThanTheBaudRateAllowsAndKeepsFramesWhole) {
    PacedLine line;
    const Bytes sweep_frame(60, 0x27), answer(8, 0xFB);
    for (int i = 0; i < 400; ++i) line.stream(sweep_frame);  // far more than two seconds of line
    const auto start = PacedLine::Clock::time_point{} + 1h;
    Bytes carried;
    std::size_t answer_at = 0;
    for (auto now = start; now <= start + 2s; now += 3ms) {
        if (now == start + 999ms) {
            line.answer(answer);  // an answer overtakes the waiting waveform frames, not the one going out
            answer_at = carried.size();
        }
        const Bytes chunk = line.take(now);
        carried.insert(carried.end(), chunk.begin(), chunk.end());
    }
    EXPECT_LE(carried.size(),
              static_cast<std::size_t>(2 * PacedLine::BYTES_PER_SECOND + PacedLine::BURST_BYTES));
    EXPECT_GE(carried.size(),
              static_cast<std::size_t>(2 * PacedLine::BYTES_PER_SECOND - 60));  // the line stays busy
    const std::size_t answer_starts =
        std::search(carried.begin(), carried.end(), answer.begin(), answer.end()) - carried.begin();
    EXPECT_EQ(answer_starts % 60, 0u);         // between two waveform frames
    EXPECT_LE(answer_starts, answer_at + 60);  // behind the frame going out at most
    // Work waits: the next burst of 64 bytes is due within the 5.6 ms the line takes to carry it.
    ASSERT_TRUE(line.next_take(start + 2s));
    EXPECT_LE(*line.next_take(start + 2s), 6ms);
}

TEST(PacedLine, AnIdleLineWaitsForNothing) {
    PacedLine line;
    const auto now = PacedLine::Clock::time_point{} + 1h;
    EXPECT_FALSE(line.next_take(now));
    line.answer(Bytes(10, 0xFB));
    EXPECT_EQ(line.take(now).size(), 10u);  // a short answer after a pause goes at once
    EXPECT_FALSE(line.next_take(now));
}

}  // namespace
