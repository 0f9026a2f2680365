// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/reply_rules.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "civ/frame.hpp"
#include "support/hex.hpp"
#include "support/rig_state_print.hpp"

namespace {

using Edit = std::function<void(RigState&)>;
const Edit unknown = [](RigState&) {};

struct RuleCase {
    const char* name;
    Edit start;
    const char* payload;
    Edit expect;  // applied to the start state; the result must equal the record afterwards
};

class ReplyRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ReplyRules, ChangeExactlyTheirFields) {
    RigState before;
    GetParam().start(before);
    RigState expected = before;
    GetParam().expect(expected);

    RigState state = before;
    const bool changed = apply_civ_reply(state, hex(GetParam().payload));
    EXPECT_EQ(state, expected);
    EXPECT_EQ(changed, !(expected == before));
}

const Edit usb_fil1_lsb_fil2 = [](RigState& s) {
    s.vfo_sel_mode = "USB", s.vfo_sel_filt = "FIL1", s.vfo_unsel_mode = "LSB", s.vfo_unsel_filt = "FIL2";
};
const Edit vfo_a_7100_b_14200 = [](RigState& s) {
    s.vfo_sel_hz = 7100000, s.vfo_unsel_hz = 14200000, s.active_vfo_code = 0;
};

INSTANTIATE_TEST_SUITE_P(
    Payloads, ReplyRules,
    ::testing::Values(
        RuleCase{"SelFreq", unknown, "25 00 00 00 20 14 00", [](RigState& s) { s.vfo_sel_hz = 14200000; }},
        RuleCase{"UnselFreq", unknown, "25 01 00 40 07 07 00", [](RigState& s) { s.vfo_unsel_hz = 7074000; }},
        RuleCase{"SelectorLast", unknown, "25 56 34 12 07 00 01",
                 [](RigState& s) { s.vfo_unsel_hz = 7123456; }},
        RuleCase{"SelectorFirstWins", unknown, "25 00 40 07 07 00 01",
                 [](RigState& s) { s.vfo_sel_hz = 100070740; }},
        RuleCase{"NoSelector", unknown, "25 02 99 99 99 99 02", unknown},
        RuleCase{"FreqTooShort", unknown, "25 00 00 00 20 14", unknown},
        RuleCase{"Mode26Sel", unknown, "26 00 03 00 02",
                 [](RigState& s) { s.vfo_sel_mode = "CW", s.vfo_sel_filt = "FIL2", s.vfo_sel_data = false; }},
        RuleCase{"Mode26Unsel", unknown, "26 01 06 00 01",
                 [](RigState& s) { s.vfo_unsel_mode = "0x06", s.vfo_unsel_filt = "FIL1", s.vfo_unsel_data = false; }},
        RuleCase{"Mode26DataOn", [](RigState& s) { s.vfo_unsel_mode = "USB", s.vfo_unsel_filt = "FIL1"; },
                 "26 01 01 01 01", [](RigState& s) { s.vfo_unsel_data = true; }},
        RuleCase{"Mode26OddDataByte", unknown, "26 00 01 07 01",
                 [](RigState& s) { s.vfo_sel_mode = "USB", s.vfo_sel_filt = "FIL1"; }},
        RuleCase{"DataModeOn", unknown, "1A 06 01 02", [](RigState& s) { s.vfo_sel_data = true; }},
        RuleCase{"DataModeOff", [](RigState& s) { s.vfo_sel_data = true; }, "1A 06 00 00",
                 [](RigState& s) { s.vfo_sel_data = false; }},
        RuleCase{"DataModeOddByte", unknown, "1A 06 02 00", unknown},
        RuleCase{"OtherExtended", unknown, "1A 05 00 94 20 27", unknown},
        RuleCase{"Mode26OtherSelector", unknown, "26 02 01 00 01", unknown},
        RuleCase{"Mode26LosesFilter", [](RigState& s) { s.vfo_sel_mode = "USB", s.vfo_sel_filt = "FIL2"; },
                 "26 00 01 00", [](RigState& s) { s.vfo_sel_filt.reset(), s.vfo_sel_data = false; }},
        RuleCase{"ActiveVfo", unknown, "07 00", [](RigState& s) { s.active_vfo_code = 0; }},
        RuleCase{"ActiveVfoLastByte", unknown, "07 D2 01", [](RigState& s) { s.active_vfo_code = 1; }},
        RuleCase{"ActiveVfoSwapEcho", unknown, "07 B0", unknown},
        RuleCase{
            "ExchangeInferred", vfo_a_7100_b_14200, "03 00 00 20 14 00",
            [](RigState& s) { s.vfo_sel_hz = 14200000, s.vfo_unsel_hz = 7100000, s.active_vfo_code = 1; }},
        RuleCase{"ExchangeCodeUnknown",
                 [](RigState& s) { s.vfo_sel_hz = 7100000, s.vfo_unsel_hz = 14200000; }, "03 00 00 20 14 00",
                 [](RigState& s) { s.vfo_sel_hz = 14200000, s.vfo_unsel_hz = 7100000; }},
        RuleCase{"NoExchangeWithoutSel", [](RigState& s) { s.vfo_unsel_hz = 14200000; }, "03 00 00 20 14 00",
                 [](RigState& s) { s.vfo_sel_hz = 14200000; }},
        RuleCase{"Cmd00IsFrequency", unknown, "00 00 00 20 14 00 77",
                 [](RigState& s) { s.vfo_sel_hz = 14200000; }},
        // A broadcast reports the VFO in use: the dial turned onto the other VFO's frequency.
        RuleCase{"BroadcastFreqIsNoExchange", vfo_a_7100_b_14200, "00 00 00 20 14 00",
                 [](RigState& s) { s.vfo_sel_hz = 14200000; }},
        RuleCase{"CurrentFreqTooShort", unknown, "03 00 00 20 14", unknown},
        RuleCase{"ModeDefaultFilter", unknown, "04 03",
                 [](RigState& s) { s.vfo_sel_mode = "CW", s.vfo_sel_filt = "FIL1"; }},
        RuleCase{"ModeBadFilter", unknown, "04 03 07",
                 [](RigState& s) { s.vfo_sel_mode = "CW", s.vfo_sel_filt = "FIL1"; }},
        RuleCase{"ModeUnknownCode", unknown, "01 06 02",
                 [](RigState& s) { s.vfo_sel_mode = "0x06", s.vfo_sel_filt = "FIL2"; }},
        RuleCase{"ModeExchange", usb_fil1_lsb_fil2, "04 00 02",
                 [](RigState& s) {
                     s.vfo_sel_mode = "LSB", s.vfo_sel_filt = "FIL2", s.vfo_unsel_mode = "USB",
                     s.vfo_unsel_filt = "FIL1";
                 }},
        RuleCase{"ModeExchangeIgnoresFilter",
                 [](RigState& s) {
                     s.vfo_sel_mode = "USB", s.vfo_sel_filt = "FIL1", s.vfo_unsel_mode = "USB",
                     s.vfo_unsel_filt = "FIL2";
                 },
                 "04 01 02", [](RigState& s) { s.vfo_sel_filt = "FIL2", s.vfo_unsel_filt = "FIL1"; }},
        RuleCase{"BroadcastModeIsNoExchange", usb_fil1_lsb_fil2, "01 00 02",
                 [](RigState& s) { s.vfo_sel_mode = "LSB", s.vfo_sel_filt = "FIL2"; }},
        RuleCase{"TxOn", unknown, "1C 00 01", [](RigState& s) { s.tx = true; }},
        RuleCase{"TxOther", [](RigState& s) { s.tx = true; }, "1C 00 02", [](RigState& s) { s.tx = false; }},
        RuleCase{"TxBare", unknown, "1C 00", [](RigState& s) { s.tx = false; }},
        RuleCase{"TxShortXfc", unknown, "1C 02", [](RigState& s) { s.tx = false; }},
        RuleCase{"TxSubOneBare", unknown, "1C 01", [](RigState& s) { s.tx = true; }},
        RuleCase{"XfcOn", unknown, "1C 02 01", [](RigState& s) { s.xfc_on = true; }},
        RuleCase{"XfcOther", unknown, "1C 02 02", [](RigState& s) { s.xfc_on = false; }},
        RuleCase{"SmeterBcd", unknown, "15 02 01 28", [](RigState& s) { s.smeter_0_255 = 128; }},
        RuleCase{"SmeterLastByte", unknown, "15 02 0A 28", [](RigState& s) { s.smeter_0_255 = 40; }},
        RuleCase{"SmeterOneByte", unknown, "15 02 05", [](RigState& s) { s.smeter_0_255 = 5; }},
        RuleCase{"Po", unknown, "15 11 00 50", [](RigState& s) { s.po_meter_0_255 = 50; }},
        RuleCase{"Swr", unknown, "15 12 00 30", [](RigState& s) { s.swr_meter_0_255 = 30; }},
        RuleCase{"Alc", unknown, "15 13 7F", [](RigState& s) { s.alc_meter_0_255 = 127; }},
        RuleCase{"OtherMeter", unknown, "15 14 01 00", unknown},
        RuleCase{"RfPower", unknown, "14 0A 01 28", [](RigState& s) { s.rf_power_0_255 = 128; }},
        RuleCase{"AfGain", unknown, "14 01 02 55 99", [](RigState& s) { s.af_gain_0_255 = 255; }},
        RuleCase{"MicGain", unknown, "14 0B 00 77", [](RigState& s) { s.mic_gain_0_255 = 77; }},
        RuleCase{"CompLevel", unknown, "14 0E 00 05", [](RigState& s) { s.comp_level_0_255 = 5; }},
        RuleCase{"MonitorLevel", unknown, "14 15 01 00", [](RigState& s) { s.monitor_level_0_255 = 100; }},
        RuleCase{"NoiseBlankerLevel", unknown, "14 12 01 00", [](RigState& s) { s.nb_level_0_255 = 100; }},
        RuleCase{"NoiseReductionLevel", unknown, "14 06 02 55", [](RigState& s) { s.nr_level_0_255 = 255; }},
        RuleCase{"RfGain", unknown, "14 02 00 00", [](RigState& s) { s.rf_gain_0_255 = 0; }},
        RuleCase{"LevelOver255", unknown, "14 01 02 56", unknown},
        RuleCase{"LevelBadNibble", unknown, "14 0B 00 9A", unknown},
        RuleCase{"LevelOtherSub", unknown, "14 04 01 00", unknown},
        RuleCase{"Squelch", unknown, "14 03 01 28", [](RigState& s) { s.squelch_0_255 = 128; }},
        RuleCase{"VoxGain", unknown, "14 16 02 55", [](RigState& s) { s.vox_gain_0_255 = 255; }},
        RuleCase{"AntiVox", unknown, "14 17 00 64", [](RigState& s) { s.anti_vox_0_255 = 64; }},
        RuleCase{"VoxDelay", unknown, "1A 05 01 59 15", [](RigState& s) { s.vox_delay_tenths = 15; }},
        RuleCase{"VoxDelayOutOfRange", unknown, "1A 05 01 59 21", unknown},
        RuleCase{"ClockDate", unknown, "1A 05 00 94 20 27 01 03", [](RigState& s) { s.clock_date = "2027-01-03"; }},
        RuleCase{"ClockTime", unknown, "1A 05 00 95 23 59", [](RigState& s) { s.clock_time = "23:59"; }},
        RuleCase{"ClockBehindUtc", unknown, "1A 05 00 96 05 30 01",
                 [](RigState& s) { s.clock_utc_offset = "-05:30"; }},
        RuleCase{"ClockNotBcd", unknown, "1A 05 00 95 2A 00", unknown},
        RuleCase{"ClockShort", unknown, "1A 05 00 94 20 27 01", unknown},
        RuleCase{"CompOn", unknown, "16 44 01", [](RigState& s) { s.comp_on = true; }},
        RuleCase{"CompOff", [](RigState& s) { s.comp_on = true; }, "16 44 00",
                 [](RigState& s) { s.comp_on = false; }},
        RuleCase{"CompOther", unknown, "16 44 02", unknown},
        RuleCase{"CompReadEchoed", unknown, "16 44", unknown},
        RuleCase{"OtherFunctionSwitch", unknown, "16 4B 01", unknown},
        RuleCase{"Vox", unknown, "16 46 01", [](RigState& s) { s.vox_on = true; }},
        RuleCase{"Monitor", unknown, "16 45 00", [](RigState& s) { s.monitor_on = false; }},
        RuleCase{"DialLock", unknown, "16 50 01", [](RigState& s) { s.dial_lock_on = true; }},
        RuleCase{"RepeaterTone", unknown, "16 42 01", [](RigState& s) { s.tone_on = true; }},
        RuleCase{"ToneSquelch", unknown, "16 43 01", [](RigState& s) { s.tone_squelch_on = true; }},
        // the receiver and the tuner
        RuleCase{"Preamp2", unknown, "16 02 02", [](RigState& s) { s.preamp = 2; }},
        RuleCase{"PreampOff", [](RigState& s) { s.preamp = 1; }, "16 02 00",
                 [](RigState& s) { s.preamp = 0; }},
        RuleCase{"PreampOther", unknown, "16 02 03", unknown},
        RuleCase{"AgcSlow", unknown, "16 12 03", [](RigState& s) { s.agc = 3; }},
        RuleCase{"AgcOther", unknown, "16 12 00", unknown},
        RuleCase{"NbOn", unknown, "16 22 01", [](RigState& s) { s.nb_on = true; }},
        RuleCase{"NrOn", unknown, "16 40 01", [](RigState& s) { s.nr_on = true; }},
        RuleCase{"AutoNotchOff", unknown, "16 41 00", [](RigState& s) { s.auto_notch_on = false; }},
        RuleCase{"ManualNotchOn", unknown, "16 48 01", [](RigState& s) { s.manual_notch_on = true; }},
        RuleCase{"SwitchOther", unknown, "16 22 02", unknown},
        RuleCase{"SwitchReadEchoed", unknown, "16 40", unknown},
        RuleCase{"Att20", unknown, "11 20", [](RigState& s) { s.att_db = 20; }},
        RuleCase{"AttOff", [](RigState& s) { s.att_db = 20; }, "11 00", [](RigState& s) { s.att_db = 0; }},
        RuleCase{"AttBadNibble", unknown, "11 2A", unknown},
        RuleCase{"AttReadEchoed", unknown, "11", unknown},
        RuleCase{"RitOffsetUp", unknown, "21 00 20 01 00", [](RigState& s) { s.rit_offset_hz = 120; }},
        RuleCase{"RitOffsetDown", unknown, "21 00 99 99 01", [](RigState& s) { s.rit_offset_hz = -9999; }},
        RuleCase{"RitOffsetBadSign", unknown, "21 00 20 01 02", unknown},
        RuleCase{"RitOffsetBadNibble", unknown, "21 00 2A 01 00", unknown},
        RuleCase{"RitOffsetShort", unknown, "21 00 20 01", unknown},
        RuleCase{"RitOn", unknown, "21 01 01", [](RigState& s) { s.rit_on = true; }},
        RuleCase{"DeltaTxOff", unknown, "21 02 00", [](RigState& s) { s.delta_tx_on = false; }},
        RuleCase{"RitOther", unknown, "21 03 01", unknown},
        RuleCase{"TunerOff", unknown, "1C 01 00", [](RigState& s) { s.tuner = 0; }},
        RuleCase{"Tuning", unknown, "1C 01 02", [](RigState& s) { s.tuner = 2; }},
        RuleCase{"TunerOther", unknown, "1C 01 03", unknown},
        RuleCase{"KeySpeed", unknown, "14 0C 00 85", [](RigState& s) { s.key_speed_0_255 = 85; }},
        RuleCase{"CwPitch", unknown, "14 09 01 28", [](RigState& s) { s.cw_pitch_0_255 = 128; }},
        RuleCase{"BreakInDelay", unknown, "14 0F 00 77", [](RigState& s) { s.break_in_delay_0_255 = 77; }},
        RuleCase{"BreakInFull", unknown, "16 47 02", [](RigState& s) { s.break_in = 2; }},
        RuleCase{"BreakInOff", [](RigState& s) { s.break_in = 1; }, "16 47 00",
                 [](RigState& s) { s.break_in = 0; }},
        RuleCase{"BreakInOther", unknown, "16 47 03", unknown},
        RuleCase{"BareCompByte", unknown, "44 01", unknown},
        RuleCase{"SplitOn", unknown, "0F 01", [](RigState& s) { s.split_on = true; }},
        RuleCase{"SplitOther", unknown, "0F 10", unknown}, RuleCase{"Ack", unknown, "FB", unknown},
        RuleCase{"Nak", unknown, "FA", unknown},
        RuleCase{"RepeatChangesNothing", vfo_a_7100_b_14200, "25 00 00 00 10 07 00", unknown},
        RuleCase{"JoinedFrame", unknown, "15 02 01 20 FE FE E0 94 15 11 00 12",
                 [](RigState& s) { s.smeter_0_255 = 120; }}),
    [](const auto& info) { return info.param.name; });

TEST(ReplyRules, OwnTransmitCommandIsAppliedLikeAReply) {
    RigState state;
    const auto frame = parse_civ_frame(hex("FE FE 94 E0 1C 00 01 FD"));
    ASSERT_TRUE(frame);
    EXPECT_TRUE(apply_civ_reply(state, frame->payload));
    EXPECT_EQ(state.tx, true);
}

}  // namespace
