// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigsim/sim_radio.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "civ/commands.hpp"
#include "link/poll_frames.hpp"
#include "link/reply_rules.hpp"
#include "rigsim/front_panel.hpp"
#include "support/hex.hpp"
#include "support/rig_state_print.hpp"

namespace {

// The payloads of the radio's answer frames; every answer must go from the radio to the controller.
std::vector<Bytes> answer_payloads(Bytes answers) {
    std::vector<Bytes> payloads;
    for (const auto& frame : extract_frames(answers)) {
        const auto parsed = parse_civ_frame(frame);
        if (!parsed) {
            ADD_FAILURE() << "malformed answer " << bytes_to_hex(frame);
            continue;
        }
        EXPECT_EQ(parsed->dest, CTRL_ADDR) << bytes_to_hex(frame);
        EXPECT_EQ(parsed->src, RADIO_ADDR) << bytes_to_hex(frame);
        payloads.push_back(parsed->payload);
    }
    EXPECT_TRUE(answers.empty()) << "bytes outside frames: " << bytes_to_hex(answers);
    return payloads;
}

// The console's twenty poll frames, fast cycle first.
std::vector<Bytes> all_polls() {
    const auto polls = build_poll_frames();
    std::vector<Bytes> frames;
    for (const auto* list : {&polls.fast, &polls.slow}) {
        for (const auto& poll : *list) frames.push_back(poll.frame);
    }
    return frames;
}

// The payload of the single answer to one frame carrying `payload`, in hex.
std::string ask(SimRadio& radio, const std::string& payload) {
    const auto answers = answer_payloads(radio.receive(build_civ(hex(payload))));
    if (answers.size() != 1) return std::to_string(answers.size()) + " answers";
    return bytes_to_hex(answers[0]);
}

// What the console's reply rules make of the answers to all twenty polls.
RigState polled(SimRadio& radio) {
    RigState state;
    for (const auto& frame : all_polls()) {
        for (const auto& payload : answer_payloads(radio.receive(frame))) apply_civ_reply(state, payload);
    }
    return state;
}

int read_smeter(SimRadio& radio) {
    RigState state;
    apply_civ_reply(state, hex(ask(radio, "15 02")));
    return state.smeter_0_255.value_or(-1);
}

class SimRadioTest : public ::testing::Test {
protected:
    std::string ask(const std::string& payload) { return ::ask(radio, payload); }
    RigState polled() { return ::polled(radio); }

    SimRadio radio{{.drift = false}};
};

TEST_F(SimRadioTest, EveryPollGetsOneAnswerThatTheLinkReads) {
    for (const auto& frame : all_polls()) {
        const auto answers = answer_payloads(radio.receive(frame));
        ASSERT_EQ(answers.size(), 1u) << bytes_to_hex(frame);
        RigState unknown;
        EXPECT_TRUE(apply_civ_reply(unknown, answers[0]))
            << bytes_to_hex(frame) << " answered " << bytes_to_hex(answers[0]);
    }
}

TEST_F(SimRadioTest, PollsReadTheRadiosStateWithVfoBInUse) {
    auto& s = radio.state();
    s.vfo_a = {3'573'000, 0x03, 2};   // CW FIL2
    s.vfo_b = {50'313'000, 0x08, 3};  // RTTY-R FIL3
    s.active = 1;
    s.split = s.xfc = s.comp_on = true;
    s.af_gain = 10, s.rf_power = 20, s.mic_gain = 30, s.comp_level = 40, s.monitor_level = 255, s.smeter = 77;
    s.preamp = 2, s.att_db = 20, s.agc = 3, s.nb_level = 99, s.nr_level = 11, s.rf_gain = 200;
    s.nb = s.nr = s.auto_notch = s.manual_notch = s.rit = s.delta_tx = true;
    s.rit_offset_hz = -120, s.tuner = 1;
    s.key_speed = 128, s.cw_pitch = 30, s.break_in = 2, s.break_in_delay = 100;

    RigState expected;
    expected.vfo_sel_hz = 50'313'000;
    expected.vfo_unsel_hz = 3'573'000;
    expected.vfo_sel_mode = "RTTY-R", expected.vfo_sel_filt = "FIL3";
    expected.vfo_unsel_mode = "CW", expected.vfo_unsel_filt = "FIL2";
    expected.vfo_sel_data = expected.vfo_unsel_data = false;
    expected.tx = false;
    expected.smeter_0_255 = 77;
    expected.split_on = expected.xfc_on = expected.comp_on = true;
    expected.af_gain_0_255 = 10, expected.rf_power_0_255 = 20, expected.mic_gain_0_255 = 30;
    expected.comp_level_0_255 = 40, expected.monitor_level_0_255 = 255;
    expected.po_meter_0_255 = expected.swr_meter_0_255 = expected.alc_meter_0_255 = 0;  // receiving
    expected.preamp = 2, expected.att_db = 20, expected.agc = 3;
    expected.nb_level_0_255 = 99, expected.nr_level_0_255 = 11, expected.rf_gain_0_255 = 200;
    expected.nb_on = expected.nr_on = expected.auto_notch_on = expected.manual_notch_on = true;
    expected.rit_on = expected.delta_tx_on = true;
    expected.rit_offset_hz = -120, expected.tuner = 1;
    expected.key_speed_0_255 = 128, expected.cw_pitch_0_255 = 30, expected.break_in = 2;
    expected.break_in_delay_0_255 = 100;
    EXPECT_EQ(polled(), expected);
}

// Data mode on the VFO in use (1A 06) or either VFO (26): it stays through a mode change (06) and an
// exchange of VFOs.
TEST_F(SimRadioTest, KeepsDataModeOfEachVfo) {
    EXPECT_EQ(ask("1A 06 01 00"), "FB");
    EXPECT_EQ(ask("1A 06"), "1A 06 01 01");  // FIL1 kept
    EXPECT_EQ(ask("1A 06 01 02"), "FB");
    EXPECT_EQ(ask("26 00"), "26 00 01 01 02");
    EXPECT_EQ(ask("06 00 02"), "FB");
    EXPECT_EQ(ask("26 00"), "26 00 00 01 02");
    EXPECT_EQ(ask("26 01 05 01 03"), "FB");
    EXPECT_EQ(ask("07 B0"), "FB");
    EXPECT_EQ(ask("1A 06"), "1A 06 01 03");
    EXPECT_EQ(ask("1A 06 00 00"), "FB");
    EXPECT_EQ(ask("26 00"), "26 00 05 00 03");
    EXPECT_EQ(ask("26 01"), "26 01 00 01 02");
}

// The settings by number the console uses: the VOX delay and the clock, read and set whole, in BCD.
TEST_F(SimRadioTest, KeepsTheVoxDelayAndTheClock) {
    EXPECT_EQ(ask("1A 05 01 59"), "1A 05 01 59 02");
    EXPECT_EQ(ask("1A 05 01 59 15"), "FB");
    EXPECT_EQ(ask("1A 05 01 59"), "1A 05 01 59 15");
    EXPECT_EQ(ask("1A 05 01 59 21"), "FA");
    EXPECT_EQ(ask("1A 05 00 94 20 28 12 31"), "FB");
    EXPECT_EQ(ask("1A 05 00 94"), "1A 05 00 94 20 28 12 31");
    EXPECT_EQ(ask("1A 05 00 95 23 59"), "FB");
    EXPECT_EQ(ask("1A 05 00 95"), "1A 05 00 95 23 59");
    EXPECT_EQ(ask("1A 05 00 96 05 30 01"), "FB");
    EXPECT_EQ(ask("1A 05 00 96"), "1A 05 00 96 05 30 01");
    EXPECT_EQ(ask("1A 05 00 95 2A 00"), "FA");
    EXPECT_EQ(ask("1A 05 00 95 23"), "FA");
    EXPECT_EQ(ask("1A 05 00 97"), "FA");
    EXPECT_EQ(ask("16 46 01"), "FB");
    EXPECT_EQ(ask("16 46"), "16 46 01");
}

TEST(SimRadioStream, AnswersDoNotDependOnHowTheBytesArrive) {
    Bytes stream = hex("00 11");  // line noise before the first frame
    for (const auto& frame : all_polls()) stream.insert(stream.end(), frame.begin(), frame.end());

    SimRadio whole, bytewise;  // same seed: the same drift
    const Bytes expected = whole.receive(stream);
    Bytes got;
    for (const auto byte : stream) {
        const Bytes answer = bytewise.receive(std::span(&byte, 1));
        got.insert(got.end(), answer.begin(), answer.end());
    }
    EXPECT_EQ(bytes_to_hex(got), bytes_to_hex(expected));
    EXPECT_EQ(answer_payloads(expected).size(), 38u);
}

struct CommandCase {
    const char* name;
    std::vector<std::string> commands;
    const char* poll;
    const char* answer;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class Commands : public SimRadioTest, public ::testing::WithParamInterface<CommandCase> {};

// Start: VFO A 14.074 MHz USB FIL1 in use, VFO B 7.074 MHz LSB FIL1.
TEST_P(Commands, AreAcknowledgedAndChangeTheAnswers) {
    for (const auto& command : GetParam().commands) EXPECT_EQ(ask(command), "FB") << command;
    EXPECT_EQ(ask(GetParam().poll), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    SimRadio, Commands,
    ::testing::Values(
        CommandCase{"SetFrequency", {"05 00 00 20 14 00"}, "03", "03 00 00 20 14 00"},
        CommandCase{
            "SetFrequencyActsOnVfoInUse", {"07 01", "05 00 00 20 14 00"}, "25 01", "25 01 00 40 07 14 00"},
        CommandCase{"SelectBReadsItsFrequency", {"07 01"}, "03", "03 00 40 07 07 00"},
        CommandCase{"SelectBackToA", {"07 01", "07 00"}, "25 00", "25 00 00 40 07 14 00"},
        CommandCase{"SwapExchangesFrequencies", {"07 B0"}, "25 01", "25 01 00 40 07 14 00"},
        CommandCase{"SwapExchangesModes", {"07 B0"}, "26 00", "26 00 00 00 01"},
        CommandCase{"SwapBringsBToTheVfoInUse", {"07 B0"}, "03", "03 00 40 07 07 00"},
        CommandCase{"CopyFrequency", {"07 A0"}, "25 01", "25 01 00 40 07 14 00"},
        CommandCase{"CopyModeFromB", {"07 01", "06 03 02", "07 A0"}, "26 01", "26 01 03 00 02"},
        CommandCase{"SetMode", {"06 03 02"}, "04", "04 03 02"},
        CommandCase{"SetModeShowsPerVfo", {"06 07 03"}, "26 00", "26 00 07 00 03"},
        CommandCase{"SetModeWithoutFilterKeepsFilter", {"06 03 02", "06 01"}, "04", "04 01 02"},
        CommandCase{"SetUnselectedMode", {"26 01 03 00 03"}, "26 01", "26 01 03 00 03"},
        CommandCase{"SetUnselectedFrequency", {"25 01 00 20 10 07 00"}, "25 01", "25 01 00 20 10 07 00"},
        CommandCase{"SetSelectedFrequencyBy25", {"25 00 00 00 20 14 00"}, "03", "03 00 00 20 14 00"},
        CommandCase{"AfGain", {"14 01 02 55"}, "14 01", "14 01 02 55"},
        CommandCase{"RfPower", {"14 0A 01 28"}, "14 0A", "14 0A 01 28"},
        CommandCase{"MicGain", {"14 0B 00 00"}, "14 0B", "14 0B 00 00"},
        CommandCase{"CompLevel", {"14 0E 00 99"}, "14 0E", "14 0E 00 99"},
        CommandCase{"MonitorLevel", {"14 15 01 00"}, "14 15", "14 15 01 00"},
        CommandCase{"NoiseBlankerLevel", {"14 12 00 50"}, "14 12", "14 12 00 50"},
        CommandCase{"NoiseBlankerIsNotTheMonitor", {"14 12 00 50"}, "14 15", "14 15 00 00"},
        CommandCase{"SplitOn", {"0F 01"}, "0F", "0F 01"},
        CommandCase{"SplitOff", {"0F 01", "0F 00"}, "0F", "0F 00"},
        CommandCase{"XfcOn", {"1C 02 01"}, "1C 02", "1C 02 01"},
        CommandCase{"TxOn", {"1C 00 01"}, "1C 00", "1C 00 01"},
        CommandCase{"TxMutesSmeter", {"1C 00 01"}, "15 02", "15 02 00 00"},
        CommandCase{"TxOffDropsPo", {"1C 00 01", "1C 00 00"}, "15 11", "15 11 00 00"},
        CommandCase{"CompressorOn", {"16 44 01"}, "16 44", "16 44 01"},
        CommandCase{"CompressorOff", {"16 44 01", "16 44 00"}, "16 44", "16 44 00"},
        CommandCase{"Preamp", {"16 02 02"}, "16 02", "16 02 02"},
        CommandCase{"Attenuator", {"11 20"}, "11", "11 20"},
        CommandCase{"AttenuatorOff", {"11 20", "11 00"}, "11", "11 00"},
        CommandCase{"AgcFast", {"16 12 01"}, "16 12", "16 12 01"},
        CommandCase{"NoiseBlanker", {"16 22 01"}, "16 22", "16 22 01"},
        CommandCase{"NoiseReduction", {"16 40 01"}, "16 40", "16 40 01"},
        CommandCase{"NoiseReductionLevel", {"14 06 02 00"}, "14 06", "14 06 02 00"},
        CommandCase{"AutoNotchInUsb", {"16 41 01"}, "16 41", "16 41 01"},
        CommandCase{"ManualNotch", {"16 48 01"}, "16 48", "16 48 01"},
        CommandCase{"RfGain", {"14 02 01 28"}, "14 02", "14 02 01 28"},
        CommandCase{"RitOffset", {"21 00 20 01 01"}, "21 00", "21 00 20 01 01"},
        CommandCase{"Rit", {"21 01 01"}, "21 01", "21 01 01"},
        CommandCase{"DeltaTx", {"21 02 01"}, "21 02", "21 02 01"},
        CommandCase{"TunerOn", {"1C 01 01"}, "1C 01", "1C 01 01"},
        CommandCase{"KeySpeed", {"14 0C 02 55"}, "14 0C", "14 0C 02 55"},
        CommandCase{"CwPitch", {"14 09 01 28"}, "14 09", "14 09 01 28"},
        CommandCase{"BreakInDelay", {"14 0F 00 50"}, "14 0F", "14 0F 00 50"},
        CommandCase{"BreakInFull", {"16 47 02"}, "16 47", "16 47 02"},
        // The bare 07 selects VFO mode (out of memory mode); it reads nothing.
        CommandCase{"SelectVfoModeKeepsVfoB", {"07 01", "07"}, "03", "03 00 40 07 07 00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimRadioTest, TransmitMetersFollowPowerAndMicGain) {
    ASSERT_EQ(ask("1C 00 01"), "FB");
    radio.state().rf_power = 255;  // 100 W
    radio.state().mic_gain = 200;
    const RigState loud = polled();
    EXPECT_EQ(loud.po_meter_0_255, 213);  // the meter's 100 W mark
    ASSERT_TRUE(loud.swr_meter_0_255);
    EXPECT_GT(*loud.swr_meter_0_255, 0);   // above 1.0:1 ...
    EXPECT_LT(*loud.swr_meter_0_255, 48);  // ... and below 1.5:1

    radio.state().rf_power = 0;  // the radio's least power is still a few watts
    radio.state().mic_gain = 50;
    const RigState soft = polled();
    EXPECT_GT(soft.po_meter_0_255.value_or(0), 0);
    EXPECT_LT(soft.po_meter_0_255.value_or(0), 20);
    EXPECT_LT(soft.alc_meter_0_255.value_or(999), loud.alc_meter_0_255.value_or(0));
}

class Refusals : public SimRadioTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(Refusals, AreAnsweredWithFaAndChangeNothing) {
    const RigState before = polled();
    EXPECT_EQ(ask(GetParam()), "FA");
    EXPECT_EQ(polled(), before);
}

INSTANTIATE_TEST_SUITE_P(SimRadio, Refusals,
                         ::testing::Values("FF", "1A 03", "19 00", "03 00", "04 00",
                                           "05 00 00 2A 14 00",     // not BCD
                                           "05 00 00 20 14",        // too short
                                           "05 00 00 20 14 00 00",  // too long
                                           "06 06 01", "06 01 04", "07 C0", "07 00 00", "0F 02",
                                           "14 04 01 28",
                                           "14 0A 02 56",  // above 255
                                           "14 0A 0A 00", "14 0A 01", "15 03", "1C 00 02", "1C 03",
                                           "1C 02 01 00", "25 02", "25 01 00 00 2A 14 00", "26 02",
                                           "26 00 01 02 01", "1A 06 02 00", "1A 06 01 04", "1A 06 00", "44",
                                           "44 01", "16 44 02", "16 44 01 00", "16 4B", "16",
                                           // the receiver and the tuner: values out of range
                                           "16 02 03", "11 10", "11 2A", "11 20 00", "16 12 00", "16 12 04",
                                           "16 22 02", "14 06 02 56", "21 00 2A 01 00", "21 00 20 01 02",
                                           "21 00 20 01", "21 03", "21 01 02", "1C 01 03"));

struct AddressCase {
    const char* frame;
    const char* answer;
};

void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.frame; }

class Addressing : public SimRadioTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(Addressing, AnswersGoBackToTheSender) {
    EXPECT_EQ(bytes_to_hex(radio.receive(hex(GetParam().frame))), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(SimRadio, Addressing,
                         ::testing::Values(AddressCase{"FE FE 94 E0 0F FD", "FE FE E0 94 0F 00 FD"},
                                           AddressCase{"FE FE 00 E0 0F FD",
                                                       "FE FE E0 94 0F 00 FD"},  // broadcast
                                           AddressCase{"FE FE 94 E1 0F FD", "FE FE E1 94 0F 00 FD"},
                                           AddressCase{"FE FE 98 E0 0F FD", ""},  // another radio's
                                           AddressCase{"FE FE 94 E0 FD", ""}));   // no command byte

TEST_F(SimRadioTest, FrameLogSeesEveryFrameBeforeItIsApplied) {
    std::vector<std::pair<std::string, std::int64_t>> seen;
    radio.set_frame_log(
        [&](const Bytes& frame) { seen.emplace_back(bytes_to_hex(frame), radio.state().vfo_a.hz); });
    radio.receive(hex("FE FE 94 E0 05 00 00 20 14 00 FD 00 FE FE 98 E0 03 FD FE FE 94"));
    radio.receive(hex("E0 03 FD"));
    const std::vector<std::pair<std::string, std::int64_t>> expected{
        {"FE FE 94 E0 05 00 00 20 14 00 FD", 14'074'000},
        {"FE FE 98 E0 03 FD", 14'200'000},
        {"FE FE 94 E0 03 FD", 14'200'000},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(SimRadioTest, SwitchedOffItHearsOnlyAPowerOnBehindAWakeUpRun) {
    int logged = 0;
    radio.set_frame_log([&](const Bytes&) { ++logged; });
    EXPECT_EQ(ask("18 00"), "FB");
    EXPECT_FALSE(radio.state().powered);
    for (const auto& frame : all_polls()) EXPECT_TRUE(radio.receive(frame).empty()) << bytes_to_hex(frame);
    // A power-on without the run, or behind one too short to wake the port, finds the radio asleep.
    Bytes short_run(POWER_ON_WAKE_UP_BYTES - 1, 0xFE);
    const Bytes power_on = build_civ(hex("18 01"));
    short_run.insert(short_run.end(), power_on.begin(), power_on.end());
    for (const Bytes& frame : {power_on, short_run}) EXPECT_TRUE(radio.receive(frame).empty());
    EXPECT_FALSE(radio.state().powered);
    EXPECT_EQ(logged, 41);  // still hears everything

    // The wake-up run in any chunking, then the power-on: on again, and answering.
    const Bytes wake_up = power_on_frame();
    EXPECT_EQ(wake_up.size(), POWER_ON_WAKE_UP_BYTES + power_on.size());
    EXPECT_TRUE(radio.receive(std::span(wake_up).first(100)).empty());
    EXPECT_EQ(answer_payloads(radio.receive(std::span(wake_up).subspan(100))), std::vector<Bytes>{hex("FB")});
    EXPECT_TRUE(radio.state().powered);
    EXPECT_EQ(ask("03"), "03 00 40 07 14 00");
    // Switched on already, the radio takes the same sequence as any other command.
    EXPECT_EQ(answer_payloads(radio.receive(wake_up)), std::vector<Bytes>{hex("FB")});
}

TEST(SimRadioFrontPanel, TransceiveTellsTheLineOfDialAndModeAtOnce) {
    SimRadio radio({.drift = false});
    EXPECT_EQ(bytes_to_hex(radio.turn_dial(1000)), "FE FE 00 94 00 00 50 07 14 00 FD");
    EXPECT_EQ(bytes_to_hex(radio.step_mode()), "FE FE 00 94 01 02 01 FD");  // USB to AM, FIL1
    radio.state().vfo_a.mode = 0x08;  // RTTY-R, the last mode, wraps to LSB
    EXPECT_EQ(bytes_to_hex(radio.step_mode()), "FE FE 00 94 01 00 01 FD");

    // A change the console asks for is answered, not broadcast.
    EXPECT_EQ(bytes_to_hex(radio.receive(build_civ(hex("05 00 00 20 14 00")))), "FE FE E0 94 FB FD");

    SimRadio quiet({.drift = false, .transceive = false});
    EXPECT_EQ(quiet.turn_dial(1000), Bytes{});
    EXPECT_EQ(quiet.step_mode(), Bytes{});
    EXPECT_EQ(quiet.state().vfo_a.hz, 14'075'000);  // the dial still turns
}

// Start: VFO A 14.074 MHz USB in use, VFO B 7.074 MHz LSB.
TEST(SimRadioFrontPanel, AbBandAndMemoryKeysBroadcastTheVfoInUse) {
    SimRadio radio({.drift = false});
    EXPECT_EQ(bytes_to_hex(radio.press_ab()), "FE FE 00 94 00 00 40 07 07 00 FD FE FE 00 94 01 00 01 FD");
    EXPECT_EQ(radio.state().active, 1);
    EXPECT_EQ(bytes_to_hex(radio.press_band_key(21).value()),
              "FE FE 00 94 00 00 40 07 21 00 FD FE FE 00 94 01 01 01 FD");
    EXPECT_EQ(radio.state().vfo_b.hz, 21'074'000);
    EXPECT_EQ(radio.state().vfo_a.hz, 14'074'000);  // the other VFO stays
    EXPECT_EQ(bytes_to_hex(radio.recall_memory(3).value()),
              "FE FE 00 94 00 00 60 11 10 00 FD FE FE 00 94 01 03 02 FD");  // 10.116 MHz CW FIL2
    EXPECT_EQ(radio.press_band_key(5), std::nullopt);
    EXPECT_EQ(radio.recall_memory(99), std::nullopt);
    EXPECT_EQ(radio.state().vfo_b.hz, 10'116'000);

    SimRadio quiet({.drift = false, .transceive = false});
    EXPECT_EQ(quiet.press_ab(), Bytes{});
    EXPECT_EQ(quiet.state().active, 1);  // the key still works
}

// One request to the radio's memories and its answer, in order: a session of reads and writes.
struct MemoryExchange {
    const char* sent;
    std::string answer;
};

TEST(SimRadioMemories, ReadWriteAndClearChannelsAndBandStacks) {
    SimRadio radio({.drift = false});
    const std::string usb_20m = "00 40 07 14 00 01 01 00 00 08 85 00 08 85";
    const std::string name_ft8 = "46 54 38 20 20 20 20 20 20 20";
    const std::string channel_7 = "1A 00 00 07 00 " + usb_20m + " " + usb_20m + " " + name_ft8;
    const MemoryExchange session[] = {
        {"1A 00 00 06", "1A 00 00 06 FF"},  // blank
        {"1A 00 00 04", "1A 00 00 04 00 " + usb_20m + " " + usb_20m + " 46 54 38 20 32 30 20 20 20 20"},
        {channel_7.c_str(), "FB"},             // a good write
        {"1A 00 00 07", channel_7},            // reads back
        {"1A 00 00 07 00 00 40 07 14", "FA"},  // malformed write
        {"1A 00 00 07", channel_7},            // changed nothing
        {"1A 00 00 07 FF", "FB"},              // clear
        {"1A 00 00 07", "1A 00 00 07 FF"},
        {"1A 00 01 02", "FA"},                                            // no channel 102
        {"1A 01 05 01", "1A 01 05 01 " + usb_20m},                        // 20 m newest
        {"1A 01 05 01 00 00 20 14 00 03 02 00 00 08 85 00 08 85", "FB"},  // 14.200 CW FIL2
        {"1A 01 05 01", "1A 01 05 01 00 00 20 14 00 03 02 00 00 08 85 00 08 85"},
        {"1A 01 05 04", "FA"},                                            // no register 4
        {"1A 01 05 01 00 00 20 14 00 06 02 00 00 08 85 00 08 85", "FA"},  // no mode 06
    };
    for (const auto& [sent, answer] : session) {
        const auto payloads = answer_payloads(radio.receive(build_civ(hex(sent))));
        ASSERT_EQ(payloads.size(), 1u) << sent;
        EXPECT_EQ(bytes_to_hex(payloads[0]), answer) << sent;
    }
}

TEST(SimRadioMemories, ABandKeyKeepsTheBandLeftInItsNewestRegister) {
    SimRadio radio({.drift = false});
    radio.turn_dial(1000);  // 14.075 MHz USB
    radio.press_band_key(7);
    EXPECT_EQ(radio.state().band_stacks.at(0x05)[0], (MemorySetting{14'075'000, 0x01, 1}));
    EXPECT_EQ(radio.state().vfo_a.hz, 7'074'000);
    radio.press_band_key(14);
    EXPECT_EQ(radio.state().vfo_a.hz, 14'075'000);
}

struct ControlCase {
    const char* line;
    const char* log;  // empty: no such control
    std::int64_t vfo_a_hz;
};

void PrintTo(const ControlCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class FrontPanelControls : public ::testing::TestWithParam<ControlCase> {};

TEST_P(FrontPanelControls, OperateTheRadioFromALine) {
    SimRadio radio({.drift = false});
    const auto action = operate_front_panel(radio, GetParam().line);
    EXPECT_EQ(action ? action->log : "", GetParam().log);
    EXPECT_EQ(radio.state().vfo_a.hz, GetParam().vfo_a_hz);
}

INSTANTIATE_TEST_SUITE_P(
    SimRadio, FrontPanelControls,
    ::testing::Values(ControlCase{"up", "DIAL 14075000", 14'075'000},
                      ControlCase{" dial 7074000 \r", "DIAL 7074000", 7'074'000},
                      ControlCase{"mode", "MODE AM", 14'074'000}, ControlCase{"ab", "AB 7074000", 14'074'000},
                      ControlCase{"band 50", "BAND 50313000", 50'313'000},
                      ControlCase{"recall 2", "RECALL 14230000", 14'230'000},
                      ControlCase{"show 5", "CHANNEL 5 14195000 USB FIL1 SPLIT 14200000 DX SPLIT",
                                  14'074'000},
                      ControlCase{"show 6", "CHANNEL 6 BLANK", 14'074'000},
                      ControlCase{"show 101", "CHANNEL P2 14350000 USB FIL1", 14'074'000},
                      ControlCase{"show 102", "", 14'074'000}, ControlCase{"show", "", 14'074'000},
                      ControlCase{"dial", "", 14'074'000}, ControlCase{"dial 0", "", 14'074'000},
                      ControlCase{"dial 7.074", "", 14'074'000}, ControlCase{"up 5", "", 14'074'000},
                      ControlCase{"band 99999999999999999999", "", 14'074'000},
                      ControlCase{"recall 6", "", 14'074'000}, ControlCase{"", "", 14'074'000},
                      ControlCase{"tune 1", "", 14'074'000}, ControlCase{"tune", "TUNE", 14'074'000},
                      ControlCase{"preamp 2", "PREAMP 2", 14'074'000}, ControlCase{"att 10", "", 14'074'000},
                      ControlCase{"offset -120", "OFFSET -120", 14'074'000},
                      ControlCase{"offset 10000", "", 14'074'000}, ControlCase{"nb", "", 14'074'000}));

// The tuner transmits while it tunes and reports 02, then 01; a keying cuts the tune short; a tune cannot
// start on top of a keying. Auto notch is a voice-mode filter; a radio without a command refuses it whole.
TEST(SimRadioReceiver, TunesAndRefusesLikeTheRadio) {
    using std::chrono::milliseconds;
    SimRadio radio({.drift = false, .tune_time = milliseconds(50), .lacks = {hex("16 48")}});
    EXPECT_EQ(::ask(radio, "1C 01 02"), "FB");
    EXPECT_EQ(::ask(radio, "1C 01"), "1C 01 02");
    EXPECT_EQ(::ask(radio, "1C 00"), "1C 00 01");
    EXPECT_EQ(::ask(radio, "1C 01 02"), "FA");  // tuning is transmitting
    std::this_thread::sleep_for(milliseconds(60));
    EXPECT_EQ(::ask(radio, "1C 01"), "1C 01 01");
    EXPECT_EQ(::ask(radio, "1C 00"), "1C 00 00");

    ASSERT_EQ(::ask(radio, "1C 01 02"), "FB");
    EXPECT_EQ(::ask(radio, "1C 00 00"), "FB");
    EXPECT_EQ(::ask(radio, "1C 01"), "1C 01 01");
    ASSERT_EQ(::ask(radio, "1C 00 01"), "FB");
    EXPECT_EQ(::ask(radio, "1C 01 02"), "FA");

    EXPECT_EQ(::ask(radio, "06 03 01"), "FB");  // CW
    EXPECT_EQ(::ask(radio, "16 41 01"), "FA");
    EXPECT_EQ(::ask(radio, "16 41"), "16 41 00");
    EXPECT_EQ(::ask(radio, "16 48"), "FA");
    EXPECT_EQ(::ask(radio, "16 48 01"), "FA");
}

// The keyer sends only in CW or CW-R with break-in on, transmitting at the key speed until the text has
// gone; 17 FF stops it at once. Its display shows what it sends.
TEST(SimRadioKeyer, SendsAtTheKeySpeedWhileItTransmits) {
    SimRadio radio({.drift = false});
    std::vector<std::string> shown;
    radio.set_keyer_display([&](const std::string& line) { shown.push_back(line); });
    const std::string send_e = "17 45";     // "E": one dot unit, 25 ms at 48 WPM
    EXPECT_EQ(::ask(radio, send_e), "FA");  // USB
    ASSERT_EQ(::ask(radio, "06 03 01"), "FB");
    ASSERT_EQ(::ask(radio, "16 47 00"), "FB");
    EXPECT_EQ(::ask(radio, send_e), "FA");  // break-in off
    ASSERT_EQ(::ask(radio, "16 47 01"), "FB");
    EXPECT_EQ(::ask(radio, "17 45 21"), "FA");  // "E!": a character it cannot send
    EXPECT_EQ(::ask(radio, "1C 00"), "1C 00 00");
    ASSERT_EQ(::ask(radio, "14 0C 02 55"), "FB");  // 48 WPM
    EXPECT_EQ(::ask(radio, send_e), "FB");
    EXPECT_EQ(::ask(radio, "1C 00"), "1C 00 01");
    EXPECT_EQ(radio.cw_sending(), "E");
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(::ask(radio, "1C 00"), "1C 00 00");
    EXPECT_EQ(radio.cw_sending(), "");

    ASSERT_EQ(::ask(radio, "06 07 01"), "FB");     // CW-R
    ASSERT_EQ(::ask(radio, "14 0C 00 00"), "FB");  // 6 WPM: "PARIS " takes 10 s
    EXPECT_EQ(::ask(radio, "17 50 41 52 49 53 20"), "FB");
    EXPECT_EQ(::ask(radio, "1C 00"), "1C 00 01");
    EXPECT_EQ(::ask(radio, "17 FF"), "FB");
    EXPECT_EQ(::ask(radio, "1C 00"), "1C 00 00");
    EXPECT_EQ(shown, (std::vector<std::string>{"CW SEND E", "CW SENT", "CW SEND PARIS ", "CW STOP"}));
}

TEST(SimRadioEcho, EveryFrameComesBackBeforeItsAnswer) {
    SimRadio radio({.drift = false, .echo = true});
    EXPECT_EQ(bytes_to_hex(radio.receive(hex("FE FE 94 E0 0F 01 FD FE FE 94 E0 0F FD"))),
              "FE FE 94 E0 0F 01 FD FE FE E0 94 FB FD FE FE 94 E0 0F FD FE FE E0 94 0F 01 FD");
    EXPECT_EQ(bytes_to_hex(radio.receive(hex("FE FE 98 E0 03 FD"))), "FE FE 98 E0 03 FD");  // another radio's
}

TEST(SimRadioDrift, SmeterWandersWithinBandNoiseAndNeverRepeats) {
    SimRadio radio;
    radio.state().smeter = 140;  // at the top edge of band noise
    std::set<int> readings;
    int previous = 140;
    for (int i = 0; i < 2000; ++i) {
        const int reading = read_smeter(radio);
        EXPECT_NE(reading, previous);
        EXPECT_GE(reading, 20);
        EXPECT_LE(reading, 140);
        readings.insert(reading);
        previous = reading;
    }
    // A walk over the band, not a flicker between two values.
    EXPECT_LE(*readings.begin(), 30);
    EXPECT_GE(*readings.rbegin(), 130);
}

TEST(SimRadioDrift, QuietRadioHoldsItsSmeter) {
    SimRadio radio({.drift = false});
    radio.state().smeter = 200;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(read_smeter(radio), 200);
}

}  // namespace
