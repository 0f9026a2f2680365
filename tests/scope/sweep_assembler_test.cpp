// SPDX-License-Identifier: GPL-3.0-or-later
#include "scope/sweep_assembler.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "scope/axis_guard.hpp"
#include "scope/scope_frames.hpp"
#include "support/hex.hpp"

namespace {

// Feeds waveform payloads to SweepAssembler and finished sweeps to AxisGuard, and checks what
// comes out and what is counted as dropped. The assembler tests mostly start from a sample sweep,
// split it into payloads, damage or rearrange those, and run them through a fresh assembler that
// collects the finished sweeps. Both classes carry state from one call to the next, so the order
// of the input matters as much as its bytes. The guard test varies the axis or the out-of-range
// flag and leaves the amplitudes alone.
Sweep sample(ScopeMode mode, bool out_of_range = false) {
    Sweep sweep;
    sweep.axis =
        is_centred(mode) ? SweepAxis{mode, 14'049'000, 14'099'000} : SweepAxis{mode, 14'000'000, 14'350'000};
    sweep.out_of_range = out_of_range;
    // Amplitudes climb from 0 to 160, the highest value accepted, then start again, so points
    // shifted by one division would fail the comparison.
    for (std::size_t i = 0; i < SWEEP_POINTS; ++i) sweep.amplitude[i] = static_cast<std::uint8_t>(i % 161);
    return sweep;
}

// The payloads of a sweep's eleven frames, as the radio sends them.
std::vector<Bytes> payloads(const Sweep& sweep) {
    // Division 1 is the header; the ten after it carry the 475 amplitudes between them.
    std::vector<Bytes> out;
    for (const Bytes& frame : waveform_frames(sweep)) out.push_back(parse_civ_frame(frame)->payload);
    return out;
}

struct Outcome {
    std::vector<Sweep> sweeps;
    std::uint64_t dropped;
};

Outcome assemble(const std::vector<Bytes>& frames) {
    SweepAssembler assembler;
    Outcome outcome{{}, 0};
    for (const Bytes& payload : frames) {
        if (auto sweep = assembler.add(payload)) outcome.sweeps.push_back(*sweep);
    }
    outcome.dropped = assembler.dropped();
    return outcome;
}

using Frames = std::vector<Bytes>;
struct DivisionCase {
    const char* name;
    std::function<Frames(Frames)> damage;  // of one good sweep's frames, division 1 first
    std::uint64_t dropped;
};

Frames without(Frames f, std::size_t division) {
    // Divisions are numbered from 1, vector positions from 0. The frames come in by value, so the
    // caller's own stay whole.
    f.erase(f.begin() + static_cast<long>(division - 1));
    return f;
}
Frames edited(Frames f, std::size_t division, const std::function<void(Bytes&)>& edit) {
    edit(f[division - 1]);
    return f;
}

class Divisions : public ::testing::TestWithParam<DivisionCase> {};

// A damaged sweep, then a good one: the damaged one is dropped whole and counted, the good one comes
// through as it was sent.
TEST_P(Divisions, DropTheWholeSweepAndCountIt) {
    const Sweep good = sample(ScopeMode::centre);
    Frames stream = GetParam().damage(payloads(good));
    const Frames after = payloads(good);
    // The good sweep behind also brings a missing division 11 to light: until the next header
    // arrives, the last division could still be on its way.
    stream.insert(stream.end(), after.begin(), after.end());
    const Outcome outcome = assemble(stream);
    // Undamaged frames give the same sweep twice. A count of 1 also means the rest of a damaged
    // sweep is not counted again: with division 6 missing, 7 to 11 still arrive.
    EXPECT_EQ(outcome.sweeps, std::vector<Sweep>(GetParam().dropped == 0 ? 2 : 1, good));
    EXPECT_EQ(outcome.dropped, GetParam().dropped);
}

// Payload bytes as the rows edit them: 2 is the scope, 3 the division and 4 the last division,
// both BCD. In division 1, byte 5 is the mode, 6 to 10 the centre or lower edge, 11 to 15 the half
// span or upper edge, and 16 the out-of-range flag. In the later divisions the amplitudes start at
// byte 5.
INSTANTIATE_TEST_SUITE_P(
    Assembly, Divisions,
    ::testing::Values(
        DivisionCase{"NoDamage", [](Frames f) { return f; }, 0},
        DivisionCase{"MissingDivision", [](Frames f) { return without(f, 6); }, 1},
        DivisionCase{"MissingLastDivision", [](Frames f) { return without(f, 11); }, 1},
        DivisionCase{"RepeatedDivision",
                     [](Frames f) {
                         // f[3] is division 4, now sent twice in a row.
                         f.insert(f.begin() + 4, f[3]);
                         return f;
                     },
                     1},
        DivisionCase{"OutOfOrder",
                     [](Frames f) {
                         // Division 6 now comes before division 5.
                         std::swap(f[4], f[5]);
                         return f;
                     },
                     1},
        DivisionCase{"ShortDivision", [](Frames f) { return edited(f, 3, [](Bytes& p) { p.pop_back(); }); },
                     1},
        DivisionCase{"LongDivision", [](Frames f) { return edited(f, 3, [](Bytes& p) { p.push_back(0); }); },
                     1},
        DivisionCase{"LongLastDivision",
                     [](Frames f) { return edited(f, 11, [](Bytes& p) { p.push_back(0); }); }, 1},
        DivisionCase{"ShortHeader", [](Frames f) { return edited(f, 1, [](Bytes& p) { p.resize(16); }); }, 1},
        DivisionCase{"BadBcdDivision", [](Frames f) { return edited(f, 4, [](Bytes& p) { p[3] = 0x0A; }); },
                     1},
        DivisionCase{"BadBcdLastDivision",
                     [](Frames f) { return edited(f, 4, [](Bytes& p) { p[4] = 0x1B; }); }, 1},
        DivisionCase{"OtherLastDivision",
                     [](Frames f) { return edited(f, 4, [](Bytes& p) { p[4] = 0x10; }); }, 1},
        DivisionCase{"SubScope", [](Frames f) { return edited(f, 3, [](Bytes& p) { p[2] = 0x01; }); }, 1},
        DivisionCase{"BadBcdFrequency", [](Frames f) { return edited(f, 1, [](Bytes& p) { p[8] = 0xF1; }); },
                     1},
        DivisionCase{"UnknownMode", [](Frames f) { return edited(f, 1, [](Bytes& p) { p[5] = 0x04; }); }, 1},
        DivisionCase{"UnknownOutOfRangeByte",
                     [](Frames f) { return edited(f, 1, [](Bytes& p) { p[16] = 0x02; }); }, 1},
        DivisionCase{"NoSpan",
                     [](Frames f) {
                         // A half span of zero would put both edges on the centre frequency.
                         return edited(f, 1, [](Bytes& p) { std::fill(p.begin() + 11, p.begin() + 16, 0); });
                     },
                     1},
        DivisionCase{"AmplitudeOverTheTop",
                     [](Frames f) { return edited(f, 7, [](Bytes& p) { p[20] = 161; }); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SweepAssembly, AStreamJoinedMidSweepWaitsQuietlyForAHeader) {
    const Frames f = payloads(sample(ScopeMode::centre));
    // The stream starts at division 5, so seven frames come before the first header. No sweep had
    // begun, so none counts as lost.
    Frames stream(f.begin() + 4, f.end());
    stream.insert(stream.end(), f.begin(), f.end());
    const Outcome outcome = assemble(stream);
    EXPECT_EQ(outcome.sweeps.size(), 1u);
    EXPECT_EQ(outcome.dropped, 0u);
}

TEST(SweepAssembly, AHeaderThatGoesMissingDropsItsSweepAndCountsIt) {
    const Frames f = payloads(sample(ScopeMode::centre));
    Frames stream = f;
    // Once a sweep has been assembled, divisions without a header do count, and these ten count as
    // one sweep.
    stream.insert(stream.end(), f.begin() + 1, f.end());  // the second header lost
    stream.insert(stream.end(), f.begin(), f.end());
    const Outcome outcome = assemble(stream);
    EXPECT_EQ(outcome.sweeps.size(), 2u);
    EXPECT_EQ(outcome.dropped, 1u);
}

TEST(SweepAssembly, EveryModeAndTheOutOfRangeFlagComeThrough) {
    for (const auto mode :
         {ScopeMode::centre, ScopeMode::fixed, ScopeMode::scroll_centre, ScopeMode::scroll_fixed}) {
        for (const bool out_of_range : {false, true}) {
            const Sweep sweep = sample(mode, out_of_range);
            const Outcome outcome = assemble(payloads(sweep));
            ASSERT_EQ(outcome.sweeps.size(), 1u) << static_cast<int>(mode);
            EXPECT_EQ(outcome.sweeps[0], sweep);
        }
    }
}

TEST(SweepAssembly, CentreModeReadsCentreAndHalfSpanFixedModeTheEdges) {
    // Division 1: mode, then 14.074000 MHz and 25 kHz, in range.
    const Bytes centre = hex("27 00 00 01 11 00 00 40 07 14 00 00 50 02 00 00 00");
    // Lowest digit pair first, 00 00 00 14 00 is 14'000'000 and 00 00 35 14 00 is 14'350'000, used
    // as the edges directly. The centre header's edges are worked out instead: 14'074'000 less and
    // plus 25'000.
    const Bytes fixed = hex("27 00 00 01 11 01 00 00 00 14 00 00 00 35 14 00 01");
    SweepAssembler assembler;
    Sweep expected;
    for (const auto& [header, axis, out_of_range] :
         {std::tuple{centre, SweepAxis{ScopeMode::centre, 14'049'000, 14'099'000}, false},
          std::tuple{fixed, SweepAxis{ScopeMode::fixed, 14'000'000, 14'350'000}, true}}) {
        // A blank sweep supplies divisions 2 to 11. Its header gives way to the literal bytes, so
        // the reading is checked against a fixed layout and not against what waveform_frames
        // writes.
        Frames frames = payloads(Sweep{});
        frames[0] = header;
        std::optional<Sweep> sweep;
        // Each add overwrites the result, so the sweep has to come from the eleventh payload.
        for (const Bytes& payload : frames) sweep = assembler.add(payload);
        ASSERT_TRUE(sweep);
        EXPECT_EQ(sweep->axis, axis);
        EXPECT_EQ(sweep->out_of_range, out_of_range);
    }
}

TEST(SweepAssembly, AHeaderMayCarryTheFirstAmplitudes) {
    const Sweep sweep = sample(ScopeMode::centre);
    Frames frames = payloads(sweep);
    const auto points = [&](std::size_t from, std::size_t count) {
        return Bytes(sweep.amplitude.begin() + static_cast<long>(from),
                     sweep.amplitude.begin() + static_cast<long>(from + count));
    };
    // The first 25 points come with the header, so the last division carries none.
    const auto head_points = points(0, 25);
    frames[0].insert(frames[0].end(), head_points.begin(), head_points.end());
    for (std::size_t division = 2; division <= 11; ++division) {
        Bytes& payload = frames[division - 1];
        // The first 5 bytes hold the command, the scope and the division numbers. Division 11
        // keeps just these and is still sent.
        payload.resize(5);
        if (division < 11) {
            // Division 2 starts at point 25 and division 10 at 425, so 25 + 9 * 50 gives all 475.
            const auto more = points(25 + (division - 2) * 50, 50);
            payload.insert(payload.end(), more.begin(), more.end());
        }
    }
    const Outcome outcome = assemble(frames);
    ASSERT_EQ(outcome.sweeps.size(), 1u);
    EXPECT_EQ(outcome.sweeps[0], sweep);
}

// Mode and amplitudes stay the same, so two of these differ in their edges alone.
Sweep at(std::int64_t centre_hz) {
    Sweep sweep = sample(ScopeMode::centre);
    sweep.axis = {ScopeMode::centre, centre_hz - 25'000, centre_hz + 25'000};
    return sweep;
}

TEST(AxisGuard, AnOddHeaderInASteadyRunIsDroppedANewOneShowsOnceConfirmed) {
    AxisGuard guard;
    std::vector<std::int64_t> shown;
    const auto pass = [&](std::int64_t centre) {
        if (const auto sweep = guard.pass(at(centre))) shown.push_back(sweep->axis.centre_hz());
    };
    // The first sweep passes with nothing before it to compare. 14'074'900 is held back, and since
    // the next header returns to 14'074'000 it is never shown.
    for (const std::int64_t centre : {14'074'000, 14'074'000, 14'074'900, 14'074'000})
        pass(centre);  // damaged digit
    EXPECT_EQ(shown, (std::vector<std::int64_t>{14'074'000, 14'074'000, 14'074'000}));
    EXPECT_EQ(guard.dropped(), 1u);
    // Clearing the list leaves the guard's memory alone: each stage starts from the axis last let
    // through.
    shown.clear();
    for (const std::int64_t centre : {14'080'000, 14'080'000, 14'080'000}) pass(centre);  // a new frequency
    // The first 14'080'000 is held back, the second confirms it and passes, and so does the third:
    // two shown out of three.
    EXPECT_EQ(shown, (std::vector<std::int64_t>{14'080'000, 14'080'000}));
    shown.clear();
    // Two damaged headers in a row, each with its own wrong digit: neither is shown.
    for (const std::int64_t centre : {14'080'500, 14'090'000, 14'080'000}) pass(centre);
    // 14'090'000 does not match 14'080'500, so it confirms nothing, and 14'080'000 passes at once
    // because it is still the accepted axis.
    EXPECT_EQ(shown, (std::vector<std::int64_t>{14'080'000}));
    shown.clear();
    for (const std::int64_t centre : {14'081'000, 14'082'000, 14'083'000, 14'084'000, 14'084'000})
        pass(centre);
    EXPECT_EQ(shown, (std::vector<std::int64_t>{14'084'000}));  // the dial turned, then settled

    Sweep flagged = at(14'084'000);
    flagged.out_of_range = true;  // a damaged out-of-range byte counts as a change too
    EXPECT_FALSE(guard.pass(flagged));
    // The flagged sweep never replaced the accepted one, so the earlier state passes without being
    // confirmed again.
    EXPECT_TRUE(guard.pass(at(14'084'000)));
}

}  // namespace
