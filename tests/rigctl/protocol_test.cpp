// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/protocol.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "support/built_locale.hpp"

namespace {
// Records every set; reads answer from `radio`.
struct FakeStation final : Station {
    RadioView radio;
    std::vector<std::string> sets;
    std::vector<std::string> asked_for;
    int code = RIG_OK;
    int lock = 0;
    bool power = true;

    RadioView view() override { return radio; }
    int set_frequency(std::int64_t hz) override { return took("F " + std::to_string(hz)); }
    int set_mode(const std::string& mode, const std::string& filter, bool data) override {
        return took("M " + mode + " " + filter + (data ? " D" : ""));
    }
    int set_split_mode(const std::string& mode, const std::string& filter, bool data) override {
        return took("X " + mode + " " + filter + (data ? " D" : ""));
    }
    int select_vfo(int code_) override { return took("V " + std::to_string(code_)); }
    int set_split(bool on) override { return took(on ? "S 1" : "S 0"); }
    int set_split_frequency(std::int64_t hz) override { return took("I " + std::to_string(hz)); }
    int set_ptt(bool on) override { return took(on ? "T 1" : "T 0"); }
    int set_level(Level level, int raw) override {
        return took("L " + std::to_string(static_cast<int>(level)) + " " + std::to_string(raw));
    }
    int set_func(Func func, bool on) override {
        return took("U " + std::to_string(static_cast<int>(func)) + (on ? " 1" : " 0"));
    }
    int set_rit_offset(int hz) override { return took("J " + std::to_string(hz)); }
    int start_tune() override { return took("G TUNE"); }
    int send_morse(std::string_view text) override { return took("b [" + std::string(text) + "]"); }
    int stop_morse() override { return took("stop_morse"); }
    int wait_morse() override { return took("wait_morse"); }
    int set_clock(const ClockSetting& c) override {
        char text[48];
        std::snprintf(text, sizeof text, "C %04d-%02d-%02d %02d:%02d %d", c.year, c.month, c.day, c.hour,
                      c.minute, c.utc_offset_minutes);
        return took(text);
    }
    void asked(Level level) override { asked_for.push_back("l " + std::to_string(static_cast<int>(level))); }
    void asked(Func func) override { asked_for.push_back("u " + std::to_string(static_cast<int>(func))); }
    void asked_clock() override { asked_for.emplace_back("clock"); }
    int lock_mode() override { return lock; }
    void set_lock_mode(int lock_) override { lock = lock_; }
    bool powered() override { return power; }
    int set_power(bool on) override { return took(on ? "P 1" : "P 0"); }
    int copy_vfo() override { return took("G CPY"); }
    int exchange_vfos() override { return took("G XCHG"); }
    int took(std::string what) {
        sets.push_back(std::move(what));
        return code;
    }
};

RadioView usb_on_20m() {
    RadioView v;
    v.sel_hz = 14074000;
    v.unsel_hz = 7074000;
    v.sel_mode = "USB";
    v.sel_filter = "FIL2";
    v.unsel_mode = "CW-R";
    v.unsel_filter = "FIL3";
    v.active_vfo = 0;
    v.tx = false;
    v.split = false;
    v.smeter = 60;
    v.af_gain = 128;
    // the receiver: P.AMP1, 20 dB, AGC mid, NB on, RIT -120 Hz, tuning
    v.preamp = 1;
    v.att_db = 20;
    v.agc = 2;
    v.nr_level = 128;
    v.rf_gain = 255;
    v.nb = true;
    v.rit = false;
    v.rit_offset_hz = -120;
    v.tuner = 2;
    v.key_speed = 85;
    v.cw_pitch = 128;
    v.break_in = 2;
    v.break_in_delay = 77;
    return v;
}

struct Case {
    const char* line;
    const char* answer;
    const char* set;  // what reached the console, or "" for nothing
};

class Answers : public ::testing::TestWithParam<Case> {};

TEST_P(Answers, AsTheProtocolClientExpects) {
    FakeStation station;
    station.radio = usb_on_20m();
    EXPECT_EQ(respond(GetParam().line, station).text, GetParam().answer) << GetParam().line;
    const std::string set = station.sets.empty() ? "" : station.sets.back();
    EXPECT_EQ(set, GetParam().set);
    EXPECT_LE(station.sets.size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Answers,
    ::testing::Values(
        // reads, plain and extended, short and long names
        Case{"f", "14074000\n", ""}, Case{"\\get_freq", "14074000\n", ""},
        Case{"+f", "get_freq:\nFrequency: 14074000\nRPRT 0\n", ""},
        Case{";\\get_freq", "get_freq:;Frequency: 14074000;RPRT 0\n", ""}, Case{"m", "USB\n2400\n", ""},
        Case{"|m", "get_mode:|Mode: USB|Passband: 2400|RPRT 0\n", ""}, Case{"v", "VFOA\n", ""},
        Case{"+v", "get_vfo:\nVFO: VFOA\nRPRT 0\n", ""}, Case{"s", "0\nVFOA\n", ""},
        Case{"+s", "get_split_vfo:\nSplit: 0\nTX VFO: VFOA\nRPRT 0\n", ""}, Case{"i", "7074000\n", ""},
        Case{"x", "CWR\n250\n", ""}, Case{"t", "0\n", ""}, Case{"+t", "get_ptt:\nPTT: 0\nRPRT 0\n", ""},
        Case{"\\get_powerstat", "1\n", ""}, Case{"\\get_lock_mode", "0\nRPRT 0\n", ""},
        Case{"\\chk_vfo", "0\n", ""}, Case{"+\\chk_vfo", "ChkVFO: 0\n", ""},
        Case{"+\\get_lock_mode", "get_lock_mode:\nLocked: 0\nRPRT 0\n", ""},
        Case{";\\get_powerstat", "get_powerstat:;Power Status: 1;RPRT 0\n", ""},
        Case{"l STRENGTH", "-24\n", ""}, Case{"+l STRENGTH", "get_level: STRENGTH\n-24\nRPRT 0\n", ""},
        Case{"l AF", "0.501961\n", ""}, Case{"l SWR", "1.000000\n", ""},
        Case{"l RFPOWER_METER", "0.000000\n", ""},
        // sets: the console's own names and filters
        Case{"F 7074000", "RPRT 0\n", "F 7074000"}, Case{"F 7074000.000000", "RPRT 0\n", "F 7074000"},
        Case{"F 7074000,4", "RPRT 0\n", "F 7074000"},
        Case{"+F 7074055", "set_freq: 7074055\nRPRT 0\n", "F 7074055"},
        Case{"M USB -1", "RPRT 0\n", "M USB FIL2"}, Case{"M CWR 500", "RPRT 0\n", "M CW-R FIL2"},
        Case{"M LSB 3000", "RPRT 0\n", "M LSB FIL1"}, Case{"M LSB 0", "RPRT 0\n", "M LSB FIL2"},
        Case{"M AM 4500", "RPRT 0\n", "M AM FIL2"},
        // data modes: the mode with data mode on; the split transmitter's frequency and mode
        Case{"M PKTUSB 3000", "RPRT 0\n", "M USB FIL1 D"},
        Case{"+M PKTUSB -1", "set_mode: PKTUSB -1\nRPRT 0\n", "M USB FIL2 D"},
        Case{"M PKTLSB 1800", "RPRT 0\n", "M LSB FIL3 D"}, Case{"M PKTFM 0", "RPRT 0\n", "M FM FIL2 D"},
        Case{"M PKTAM 9000", "RPRT 0\n", "M AM FIL1 D"}, Case{"M USB-D 0", "RPRT 0\n", "M USB FIL2 D"},
        Case{"M FM-D 0", "RPRT 0\n", "M FM FIL2 D"}, Case{"M CW-R 0", "RPRT 0\n", "M CW-R FIL2"},
        Case{"X PKTUSB 2400", "RPRT 0\n", "X USB FIL2 D"}, Case{"X USB 0", "RPRT 0\n", "X USB FIL2"},
        Case{"k", "7074000\nCWR\n250\n", ""},
        Case{"+k", "get_split_freq_mode:\nTX Frequency: 7074000\nTX Mode: CWR\nTX Passband: 250\nRPRT 0\n",
             ""},
        Case{"K 7075000 FOO 0", "RPRT -1\n", ""}, Case{"K 1 USB 0", "RPRT -1\n", ""},
        Case{"V VFOB", "RPRT 0\n", "V 1"}, Case{"V currVFO", "RPRT 0\n", ""},
        Case{"S 1 VFOB", "RPRT 0\n", "S 1"}, Case{"I 7075000", "RPRT 0\n", "I 7075000"},
        Case{"T 1", "RPRT 0\n", "T 1"}, Case{"T 2", "RPRT 0\n", "T 1"}, Case{"T 3", "RPRT 0\n", "T 1"},
        Case{"T 0", "RPRT 0\n", "T 0"}, Case{"L AF 0.5", "RPRT 0\n", "L 0 127"},
        Case{"L RFPOWER 1", "RPRT 0\n", "L 1 255"}, Case{"\\set_ptt 1", "RPRT 0\n", "T 1"},
        Case{"X CWR 250", "RPRT 0\n", "X CW-R FIL3"},
        // the receiver and the tuner (Level and Func by number)
        Case{"l PREAMP", "1\n", ""}, Case{"l ATT", "20\n", ""},
        Case{"+l AGC", "get_level: AGC\n5\nRPRT 0\n", ""}, Case{"l NR", "0.501961\n", ""},
        Case{"l RF", "1.000000\n", ""}, Case{"l NB", "0.000000\n", ""},
        Case{"l RFPOWER_METER_WATTS", "0.000000\n", ""}, Case{"u NB", "1\n", ""}, Case{"u RIT", "0\n", ""},
        Case{"+u TUNER", "get_func: TUNER\n2\nRPRT 0\n", ""}, Case{"u COMP", "0\n", ""},
        Case{"j", "-120\n", ""}, Case{"+z", "get_xit:\nXIT: -120\nRPRT 0\n", ""},
        Case{"L PREAMP 2", "RPRT 0\n", "L 7 2"}, Case{"L PREAMP 1.5", "RPRT 0\n", "L 7 1"},
        Case{"L ATT 20", "RPRT 0\n", "L 8 20"}, Case{"L ATT 0", "RPRT 0\n", "L 8 0"},
        Case{"L AGC 2", "RPRT 0\n", "L 9 1"}, Case{"L AGC 5", "RPRT 0\n", "L 9 2"},
        Case{"L AGC 3", "RPRT 0\n", "L 9 3"}, Case{"L NR 0.5", "RPRT 0\n", "L 10 127"},
        Case{"L NB 1", "RPRT 0\n", "L 11 255"}, Case{"L RF 0", "RPRT 0\n", "L 12 0"},
        Case{"L COMP 0.5", "RPRT 0\n", "L 13 127"}, Case{"U NB 1", "RPRT 0\n", "U 0 1"},
        Case{"U ANF 0", "RPRT 0\n", "U 2 0"}, Case{"U MN 1", "RPRT 0\n", "U 3 1"},
        Case{"U TUNER 1", "RPRT 0\n", "U 4 1"}, Case{"U RIT 1", "RPRT 0\n", "U 5 1"},
        Case{"\\set_func XIT 2", "RPRT 0\n", "U 6 1"}, Case{"U NR 0.4", "RPRT 0\n", "U 1 0"},
        Case{"J -120", "RPRT 0\n", "J -120"}, Case{"+Z 300", "set_xit: 300\nRPRT 0\n", "J 300"},
        Case{"J 9999", "RPRT 0\n", "J 9999"}, Case{"J 1.5", "RPRT 0\n", "J 1"},
        Case{"G TUNE", "RPRT 0\n", "G TUNE"}, Case{"+\\vfo_op TUNE", "vfo_op: TUNE\nRPRT 0\n", "G TUNE"},
        Case{"\\get_vfo_info VFOB", "7074000\nCWR\n250\n0\n0\n", ""},
        Case{"+\\get_vfo_info currVFO",
             "get_vfo_info: currVFO\nFreq: 14074000\nMode: USB\nWidth: 2400\nSplit: 0\nSatMode: 0\nRPRT 0\n",
             ""},
        Case{"\\get_vfo_info VFOC", "14074000\nUSB\n2400\n0\n0\n", ""},
        Case{"\\get_rig_info",
             "VFO=VFOA Freq=14074000 Mode=USB Width=2400 RX=1 TX=1\nVFO=VFOB Freq=7074000 Mode=CWR Width=250 "
             "RX=0 "
             "TX=0\nSplit=0 SatMode=0\nRig=IC-7300\nApp=Selvane\nVersion=20210506 1.0.0\nCRC=0xd3bfa3ae\n\n",
             ""},
        Case{"L PREAMP 3", "RPRT -1\n", ""}, Case{"L PREAMP -1", "RPRT -1\n", ""},
        Case{"L ATT 10", "RPRT -9\n", ""}, Case{"L AGC 0", "RPRT -9\n", ""}, Case{"L AGC 1", "RPRT -1\n", ""},
        Case{"L AGC 1e9", "RPRT -1\n", ""}, Case{"L NR 1.5", "RPRT -1\n", ""},
        Case{"L RFPOWER_METER_WATTS 1", "RPRT -11\n", ""}, Case{"U COMP 1", "RPRT 0\n", "U 7 1"},
        Case{"u FOO", "RPRT -1\n", ""}, Case{"U NB x", "RPRT -1\n", ""}, Case{"U NB", "RPRT -1\n", ""},
        Case{"J 10000", "RPRT -1\n", ""}, Case{"Z -10000", "RPRT -1\n", ""}, Case{"J x", "RPRT -1\n", ""},
        // levels and switches programs set that no window control shows; the clock
        Case{"L MONITOR_GAIN 0.5", "RPRT 0\n", "L 15 127"}, Case{"L SQL 1", "RPRT 0\n", "L 17 255"},
        Case{"L VOXGAIN 0", "RPRT 0\n", "L 18 0"}, Case{"L ANTIVOX 0.25", "RPRT 0\n", "L 19 63"},
        Case{"L VOXDELAY 5", "RPRT 0\n", "L 20 5"}, Case{"L VOXDELAY 21", "RPRT -9\n", ""},
        Case{"L VOXDELAY -1", "RPRT -1\n", ""}, Case{"L RAWSTR 5", "RPRT -11\n", ""},
        Case{"U VOX 1", "RPRT 0\n", "U 8 1"}, Case{"U MON 1", "RPRT 0\n", "U 9 1"},
        Case{"U LOCK 0", "RPRT 0\n", "U 10 0"}, Case{"U TONE 1", "RPRT 0\n", "U 11 1"},
        Case{"U TSQL 1", "RPRT 0\n", "U 12 1"},
        Case{"\\set_clock 2027-01-03T04:05:06+0130", "RPRT 0\n", "C 2027-01-03 04:05 90"},
        Case{"\\set_clock 2027-01-03T04:05-05", "RPRT 0\n", "C 2027-01-03 04:05 -300"},
        Case{"\\set_clock 2027-01-03T04:05:06.250+01:30", "RPRT 0\n", "C 2027-01-03 04:05 90"},
        Case{"\\set_clock now", "RPRT -1\n", ""}, Case{"\\set_clock 2027-13-03T04:05+00", "RPRT -1\n", ""},
        Case{"\\set_clock 2027-01-03T04:05", "RPRT -1\n", ""}, Case{"\\set_powerstat 0", "RPRT 0\n", "P 0"},
        Case{"\\set_powerstat 1", "RPRT 0\n", "P 1"}, Case{"\\set_powerstat 2", "RPRT 0\n", "P 0"},
        Case{"\\set_powerstat 3", "RPRT -1\n", ""}, Case{"G CPY", "RPRT 0\n", "G CPY"},
        Case{"G XCHG", "RPRT 0\n", "G XCHG"}, Case{"G UP", "RPRT -11\n", ""}, Case{"G FOO", "RPRT -1\n", ""},
        Case{"\\get_vfo_info", "RPRT -1\n", ""},
        // the keyer: text to the line's end, the stop in its several forms, the settings in their units
        Case{"b CQ TEST DE AB1CD", "RPRT 0\n", "b [CQ TEST DE AB1CD]"},
        Case{"+b CQ TEST", "send_morse: CQ TEST\nRPRT 0\n", "b [CQ TEST]"},
        Case{"\\send_morse  CQ f", "RPRT 0\n", "b [CQ f]"}, Case{"bCQ", "RPRT 0\n", "b [CQ]"},
        Case{"b CQ!", "RPRT 0\n", "b [CQ!]"}, Case{"b T 1 q", "RPRT 0\n", "b [T 1 q]"},
        Case{"fbF 7000000", "14074000\nRPRT 0\n", "b [F 7000000]"}, Case{"b", "RPRT 0\n", "stop_morse"},
        Case{"b  ", "RPRT 0\n", "stop_morse"}, Case{"b \xFF", "RPRT 0\n", "stop_morse"},
        Case{"b 0xFF", "RPRT 0\n", "b [0xFF]"}, Case{"\\stop_morse", "RPRT 0\n", "stop_morse"},
        Case{"+\\wait_morse", "wait_morse:\nRPRT 0\n", "wait_morse"}, Case{"l KEYSPD", "20\n", ""},
        Case{"+l CWPITCH", "get_level: CWPITCH\n601\nRPRT 0\n", ""}, Case{"l BKINDL", "77\n", ""},
        Case{"u SBKIN", "2\n", ""}, Case{"u FBKIN", "1\n", ""}, Case{"L KEYSPD 20", "RPRT 0\n", "L 21 85"},
        Case{"L KEYSPD 60", "RPRT 0\n", "L 21 255"}, Case{"L KEYSPD 2", "RPRT 0\n", "L 21 0"},
        Case{"L CWPITCH 600", "RPRT 0\n", "L 22 128"}, Case{"L BKINDL 5", "RPRT 0\n", "L 23 5"},
        Case{"L BKINDL -1", "RPRT -1\n", ""}, Case{"L KEYSPD x", "RPRT -1\n", ""},
        Case{"U SBKIN 1", "RPRT 0\n", "U 13 1"}, Case{"U FBKIN 0", "RPRT 0\n", "U 14 0"},
        // what the console cannot do
        Case{"M WFM 0", "RPRT -11\n", ""}, Case{"L STRENGTH 1", "RPRT -11\n", ""},
        Case{"V MEM", "RPRT -11\n", ""},
        // the radio's memory channels, as the reference daemon for this radio: none served
        Case{"E 5", "RPRT -4\n", ""}, Case{"e", "RPRT -4\n", ""}, Case{"H 5", "RPRT -4\n", ""},
        Case{"h 5", "RPRT -4\n", ""},
        // malformed or out of range
        Case{"F", "RPRT -1\n", ""}, Case{"F abc", "RPRT -1\n", ""}, Case{"F -5", "RPRT -1\n", ""},
        Case{"F 1e30", "RPRT -1\n", ""}, Case{"F nan", "RPRT -1\n", ""}, Case{"F 7,074,000", "RPRT -1\n", ""},
        Case{"M FOO 1", "RPRT -1\n", ""}, Case{"M USB", "RPRT -1\n", ""}, Case{"M USB -2", "RPRT -1\n", ""},
        Case{"T 4", "RPRT -1\n", ""}, Case{"T on", "RPRT -1\n", ""}, Case{"V VFOZ", "RPRT -1\n", ""},
        Case{"S 2 VFOB", "RPRT -1\n", ""}, Case{"L AF 1.5", "RPRT -1\n", ""},
        Case{"L AF -0.1", "RPRT -1\n", ""}, Case{"l FOO", "RPRT -1\n", ""},
        // unknown commands
        Case{"YY", "RPRT -4\n", ""}, Case{"\\foo", "RPRT -4\n", ""},
        // several commands on a line, each with its own arguments, answered in order
        Case{"fmv", "14074000\nUSB\n2400\nVFOA\n", ""}, Case{"f m", "14074000\nUSB\n2400\n", ""},
        Case{"+fmv", "get_freq:\nFrequency: 14074000\nRPRT 0\nUSB\n2400\nVFOA\n", ""},
        Case{"f+m", "14074000\nget_mode:\nMode: USB\nPassband: 2400\nRPRT 0\n", ""},
        Case{"F 7074000 f", "RPRT 0\n14074000\n", "F 7074000"},
        Case{"f\\get_freq", "14074000\n14074000\n", ""},
        Case{"\x01"
             "f",
             "RPRT -4\n", ""},
        Case{"F 7074000 1", "RPRT 0\nRPRT -4\n", "F 7074000"},
        Case{"+\\chk_vfo 1", "ChkVFO: 0\nRPRT -4\n", ""}, Case{"fqf", "14074000\nRPRT 0\n", ""},
        Case{"+q", "RPRT 0\n", ""}, Case{"Q", "RPRT 0\n", ""}, Case{"", "", ""}, Case{"   ", "", ""}));

TEST(Answers, DataModeReadsAsPacketModes) {
    FakeStation station;
    station.radio = usb_on_20m();
    station.radio.sel_data = true;
    station.radio.unsel_mode = "FM";
    station.radio.unsel_data = true;
    EXPECT_EQ(respond("m x", station).text, "PKTUSB\n2400\nFM-D\n7000\n");
    EXPECT_EQ(respond("\\get_vfo_info VFOB", station).text, "7074000\nFM-D\n7000\n0\n0\n");
    station.radio.unsel_mode = "CW";  // the radio has no data mode in CW: the mode reads as it is
    EXPECT_EQ(respond("x", station).text, "CW\n250\n");
}

// What clients ask of the server: modes, pass bands, the mode lock, power in milliwatts.
TEST(Answers, HelpersAsTheReferenceDaemonAnswersThem) {
    FakeStation station;
    station.radio = usb_on_20m();
    const std::string modes = respond("\\get_modes", station).text;
    EXPECT_TRUE(
        modes.starts_with("AM CW USB LSB RTTY FM CWR RTTYR PKTLSB PKTUSB FM-D AM-D \nBandwidths:\n"
                          "\tAM\tNormal: 6.0000 kHz,\tNarrow: 3.0000 kHz,\tWide: 9.0000 kHz\n"
                          "\tCW\tNormal: 500.0 Hz,\tNarrow: 250.0 Hz,\tWide: 1.2000 kHz\n"))
        << modes;
    EXPECT_TRUE(modes.ends_with("\tAM-D\tNormal: 6.0000 kHz,\tNarrow: 3.0000 kHz,\tWide: 9.0000 kHz\n\n"))
        << modes;
    EXPECT_EQ(respond("+\\get_vfo_list", station).text, "get_vfo_list:\nVFOs: VFOA VFOB\nRPRT 0\n");
    EXPECT_EQ(respond("\\get_mode_bandwidths PKTUSB", station).text,
              "Mode=PKTUSB\nNormal=2400Hz\nNarrow=1800Hz\nWide=3000Hz\n");
    EXPECT_EQ(respond("\\get_mode_bandwidths FOO", station).text, "RPRT -1\n");
    EXPECT_EQ(respond("2 0.5 14074000 USB", station).text, "50000\n");
    EXPECT_EQ(respond("+4 50000 14074000 USB", station).text,
              "mW2power: 50000 14074000 USB\nPower [0.0..1.0]: 0.500000\nRPRT 0\n");
    EXPECT_EQ(respond("2 1.5 14074000 USB", station).text, "RPRT -1\n");
    EXPECT_EQ(respond("4 200000 14074000 USB", station).text, "RPRT -1\n");
    // A locked mode: the set succeeds and changes nothing.
    EXPECT_EQ(respond("\\set_lock_mode 1", station).text, "RPRT 0\n");
    EXPECT_EQ(respond("\\get_lock_mode", station).text, "1\nRPRT 0\n");
    EXPECT_EQ(respond("M LSB 0", station).text, "RPRT 0\n");
    EXPECT_TRUE(station.sets.empty());
    EXPECT_EQ(respond("\\set_lock_mode 0", station).text, "RPRT 0\n");
    EXPECT_EQ(respond("M LSB 0", station).text, "RPRT 0\n");
    EXPECT_EQ(station.sets, std::vector<std::string>{"M LSB FIL2"});
    EXPECT_EQ(respond("\\set_lock_mode x", station).text, "RPRT -1\n");
}

// Reads the console does not poll are asked for; the clock answers once the radio has reported it.
TEST(Answers, ReadsOfWhatIsNotPolledAskTheStation) {
    FakeStation station;
    station.radio = usb_on_20m();
    station.radio.vox_delay = 5;
    station.radio.squelch = 255;
    EXPECT_EQ(respond("l VOXDELAY l SQL u VOX l RAWSTR l MONITOR_GAIN", station).text,
              "5\n1.000000\n0\n60\n0.000000\n");
    EXPECT_EQ(respond("\\get_clock", station).text, "RPRT -9\n");
    station.radio.clock = "2027-01-03T02:45:00.000+01:30";
    EXPECT_EQ(respond("+\\get_clock", station).text, "get_clock:\n2027-01-03T02:45:00.000+01:30\nRPRT 0\n");
    EXPECT_EQ(station.asked_for,
              (std::vector<std::string>{"l 20", "l 17", "u 8", "l 16", "l 15", "clock", "clock"}));
}

TEST(Answers, PowerStatusReadsOffWhileTheRadioIsOff) {
    FakeStation station;
    station.power = false;
    EXPECT_EQ(respond("\\get_powerstat", station).text, "0\n");
}

TEST(Answers, SplitFrequencyAndModeSetBoth) {
    FakeStation station;
    station.radio = usb_on_20m();
    EXPECT_EQ(respond("K 7075000 PKTUSB 0", station).text, "RPRT 0\n");
    EXPECT_EQ(station.sets, (std::vector<std::string>{"I 7075000", "X USB FIL2 D"}));
}

// An unknown command's arguments are not known: whatever follows it on its line is never run, so text a
// client meant for a command the console lacks can neither key, tune nor close.
class UnknownCommands : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(UnknownCommands, EndTheirLineWithOneAnswer) {
    FakeStation station;
    station.radio = usb_on_20m();
    const Reply reply = respond(GetParam().first, station);
    EXPECT_EQ(reply.text, GetParam().second) << GetParam().first;
    EXPECT_FALSE(reply.close) << GetParam().first;
    EXPECT_TRUE(station.sets.empty()) << GetParam().first;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UnknownCommands,
    ::testing::Values(std::pair{"\\send_dtmf T 1", "RPRT -4\n"}, std::pair{"YF 7000000", "RPRT -4\n"},
                      std::pair{"\\send_voice_mem T 1 q", "RPRT -4\n"},
                      std::pair{"w FE FE 94 E0 1C 00 01 FD", "RPRT -4\n"},
                      std::pair{"\\send_cmd T 1", "RPRT -4\n"}, std::pair{"W 1C0001 1", "RPRT -4\n"},
                      std::pair{"p BEEP", "RPRT -4\n"}, std::pair{"+\\send_dtmf F 7000000", "RPRT -4\n"},
                      std::pair{"f Y T 1", "14074000\nRPRT -4\n"}, std::pair{"fYq", "14074000\nRPRT -4\n"}));

// A command whose argument is the rest of its line takes all of it, whatever it holds.
struct TextStation final : Station {
    std::vector<std::string> sent;
    RadioView view() override { return {}; }
    int set_frequency(std::int64_t) override { return refused(); }
    int set_mode(const std::string&, const std::string&, bool) override { return refused(); }
    int set_split_mode(const std::string&, const std::string&, bool) override { return refused(); }
    int select_vfo(int) override { return refused(); }
    int set_split(bool) override { return refused(); }
    int set_split_frequency(std::int64_t) override { return refused(); }
    int set_ptt(bool) override { return refused(); }
    int set_level(Level, int) override { return refused(); }
    int set_func(Func, bool) override { return refused(); }
    int set_rit_offset(int) override { return refused(); }
    int start_tune() override { return refused(); }
    int send_morse(std::string_view) override { return refused(); }
    int stop_morse() override { return refused(); }
    int wait_morse() override { return refused(); }
    int set_clock(const ClockSetting&) override { return refused(); }
    void asked(Level) override {}
    void asked(Func) override {}
    void asked_clock() override {}
    int lock_mode() override { return 0; }
    void set_lock_mode(int) override { refused(); }
    bool powered() override { return true; }
    int set_power(bool) override { return refused(); }
    int copy_vfo() override { return refused(); }
    int exchange_vfos() override { return refused(); }
    int refused() {
        sent.push_back("a set");
        return RIG_ERJCTED;
    }
};

// No text at all is no argument, as for any command that needs one.
Answer send_text(Args a, Station& s) {
    if (a[0].empty()) return {RIG_EINVAL, {}};
    static_cast<TextStation&>(s).sent.emplace_back(a[0]);
    return {};
}
Answer read_nothing(Args, Station&) { return {}; }
constexpr RigctlCommand TEXT_COMMANDS[] = {{'b', "send_text", REST_OF_LINE, send_text},
                                           {'f', "do_nothing", 0, read_nothing}};

TEST(Answers, ATextCommandTakesTheRestOfItsLine) {
    for (const auto& [line, text, answer] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"b T 1", "T 1", "RPRT 0\n"},
             {"bCQ CQ DE W1AW K", "CQ CQ DE W1AW K", "RPRT 0\n"},
             {"\\send_text F 7000000 q", "F 7000000 q", "RPRT 0\n"},
             {"f b  fq ", "fq ", "RPRT 0\nRPRT 0\n"},
             {"+b T 1", "T 1", "send_text: T 1\nRPRT 0\n"}}) {
        TextStation station;
        RequestLine request(line, TEXT_COMMANDS);
        std::string answered;
        while (!request.done()) {
            const Reply reply = request.run_next(station);
            EXPECT_FALSE(reply.close) << line;
            answered += reply.text;
        }
        EXPECT_EQ(station.sent, std::vector<std::string>{text}) << line;
        EXPECT_EQ(answered, answer) << line;
    }
    TextStation station;
    RequestLine empty("b ", TEXT_COMMANDS);
    EXPECT_EQ(empty.run_next(station).text, "RPRT -1\n");
    EXPECT_TRUE(station.sent.empty());
}

TEST(Answers, UnknownValuesAnswerPlainDefaults) {
    FakeStation station;  // nothing known yet
    for (const auto& [line, answer] : std::vector<std::pair<const char*, const char*>>{
             {"t", "0\n"}, {"v", "VFOA\n"}, {"f", "0\n"}, {"m", "USB\n3000\n"}, {"s", "0\nVFOA\n"}}) {
        EXPECT_EQ(respond(line, station).text, answer) << line;
    }
}

TEST(Answers, SplitTransmitsOnTheOtherVfo) {
    FakeStation station;
    station.radio = usb_on_20m();
    station.radio.split = true;
    station.radio.active_vfo = 1;
    EXPECT_EQ(respond("s", station).text, "1\nVFOA\n");
    EXPECT_EQ(respond("v", station).text, "VFOB\n");
}

TEST(Answers, RigInfoInSplitTransmitsOnTheOtherVfo) {
    FakeStation station;
    station.radio = usb_on_20m();
    station.radio.split = true;
    EXPECT_EQ(
        respond("+\\get_rig_info", station).text,
        "get_rig_info:\nVFO=VFOA Freq=14074000 Mode=USB Width=2400 RX=1 TX=0\nVFO=VFOB Freq=7074000 Mode=CWR "
        "Width=250 RX=0 TX=1\nSplit=1 SatMode=0\nRig=IC-7300\nApp=Selvane\nVersion=20210506 "
        "1.0.0\nCRC=0x05c4fe16\n\nRPRT 0\n");
}

TEST(Answers, ARefusedSetAnswersTheConsolesCode) {
    FakeStation station;
    station.code = -9;
    EXPECT_EQ(respond("T 1", station).text, "RPRT -9\n");
    EXPECT_EQ(respond("+T 1", station).text, "set_ptt: 1\nRPRT -9\n");
}

TEST(Answers, QuitAnswersAndCloses) {
    FakeStation station;
    for (const char* line : {"q", "Q", "+q", "f q F 7074000"}) {
        const Reply reply = respond(line, station);
        EXPECT_TRUE(reply.text.ends_with("RPRT 0\n")) << line;
        EXPECT_TRUE(reply.close) << line;
    }
    EXPECT_TRUE(station.sets.empty());  // nothing after the quit runs
    EXPECT_FALSE(respond("f", station).close);
}

TEST(Answers, DumpStateEndsWithDoneInBothForms) {
    FakeStation station;
    const std::string plain = respond("\\dump_state", station).text;
    EXPECT_TRUE(plain.starts_with("1\n3073\n0\n"));
    EXPECT_TRUE(plain.ends_with("\ndone\n"));
    EXPECT_EQ(respond("+\\dump_state", station).text, "dump_state:\n" + plain + "RPRT 0\n");
}

TEST(Answers, NumbersIgnoreTheLocale) {
    FakeStation station;
    station.radio.af_gain = 128;
    const BuiltLocale german("de_DE");
    ASSERT_TRUE(german.active());
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(respond("l AF", station).text, "0.501961\n");
    EXPECT_EQ(respond("F 7074000.5", station).text, "RPRT 0\n");
}

TEST(CommandTable, EachNameOnce) {
    const auto commands = rigctl_commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        for (std::size_t j = i + 1; j < commands.size(); ++j) {
            EXPECT_NE(commands[i].long_name, commands[j].long_name);
            if (commands[i].short_name != 0) {
                EXPECT_NE(commands[i].short_name, commands[j].short_name);
            }
        }
    }
}
}  // namespace
