// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rigctl/station.hpp"

// A level or meter reading in the unit the protocol defines for it, from the radio's value as RadioView
// holds it: AF, RF power, mic gain, RF gain, NR, NB and COMP 0..1 of raw 0..255; STRENGTH dB relative to
// S9; RAWSTR the radio's raw reading; SWR as a ratio; ALC 0..1; MONITOR_GAIN, SQL, VOXGAIN, ANTIVOX 0..1;
// VOXDELAY tenths of a second; RFPOWER_METER 0..1 of 100 W and RFPOWER_METER_WATTS in watts, on the
// radio's own scale marks; PREAMP 0, 1, 2 and ATT in dB as they are; AGC as the protocol numbers it;
// KEYSPD in WPM, CWPITCH in hertz, BKINDL as the radio's raw value.
double level_value(Level level, int radio_value);
// Levels the protocol writes as whole numbers.
bool whole_level(Level level);
// A settable level's value 0..1 as the radio's raw step; empty outside 0..1.
std::optional<int> level_raw_0_255(double value);

// The radio's value for the protocol's value of a settable level, or the answer code that refuses it.
struct LevelSetting {
    int code;
    int value;
};
LevelSetting level_setting(Level level, double value);

// Protocol mode names ("CWR", "PKTUSB") and the console's mode with its data mode ("CW-R", "USB" with
// data mode on); empty for a name the console cannot set.
struct ConsoleMode {
    std::string mode;
    bool data = false;
};
std::optional<ConsoleMode> console_mode(std::string_view protocol_mode);
std::string protocol_mode(std::string_view console_mode, bool data);
// Protocol mode tokens the console knows of but cannot set.
bool unavailable_mode(std::string_view protocol_mode);

// The protocol's names of the modes the console serves, in the protocol's order.
std::vector<std::string_view> served_modes();

// The pass band in hertz of a filter in a mode; the filter for a pass band: 0 the mode's normal
// filter (FIL2), otherwise the nearest width, the wider one on a tie.
std::int64_t passband_hz(std::string_view mode, std::string_view filter);
std::string filter_for_passband(std::string_view mode, std::int64_t hz);
