// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/calibration.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

#include "cw/cw_text.hpp"

namespace {
struct Mark {
    int raw;
    double value;
};

// The radio's scale marks; between two marks the reading is linear, beyond the last it stays.
constexpr Mark STRENGTH_DB[] = {{0, -54}, {10, -48}, {30, -36}, {60, -24}, {90, -12}, {120, 0}, {241, 64}};
constexpr Mark SWR_RATIO[] = {{0, 1.0}, {48, 1.5}, {80, 2.0}, {240, 6.0}};
constexpr Mark ALC_ZONE[] = {{0, 0.0}, {120, 1.0}};
constexpr Mark POWER_WATTS[] = {{0, 0},    {21, 5},   {65, 15},  {83, 20},  {95, 25},   {105, 30},
                                {114, 35}, {124, 40}, {143, 50}, {183, 75}, {213, 100}, {255, 120}};
constexpr double FULL_POWER_WATTS = 100.0;

// The radio's AGC codes 1 fast, 2 mid, 3 slow and the protocol's numbers for them.
constexpr int AGC_PROTOCOL[] = {0, 2, 5, 3};
constexpr int AGC_OFF = 0;  // the protocol's; the radio has no AGC off and refuses it
constexpr int PREAMP_HIGHEST = 2;
constexpr int ATT_DB = 20;
constexpr int VOX_DELAY_MAX_TENTHS = 20;
// Beyond any level's range, well inside an int.
constexpr double LARGEST_WHOLE = 1e6;

double on_scale(std::span<const Mark> marks, int raw) {
    if (raw <= marks.front().raw) return marks.front().value;
    for (std::size_t i = 1; i < marks.size(); ++i) {
        const Mark& low = marks[i - 1];
        const Mark& high = marks[i];
        if (raw <= high.raw)
            return low.value + (high.value - low.value) * (raw - low.raw) / (high.raw - low.raw);
    }
    return marks.back().value;
}

struct ModeName {
    std::string_view protocol, console;
    bool data;
};
// The first name of a mode is the one answered; the others are taken too, as the reference daemon does.
constexpr ModeName MODE_NAMES[] = {
    {"LSB", "LSB", false},   {"USB", "USB", false},       {"AM", "AM", false},    {"CW", "CW", false},
    {"RTTY", "RTTY", false}, {"FM", "FM", false},         {"CWR", "CW-R", false}, {"RTTYR", "RTTY-R", false},
    {"PKTLSB", "LSB", true}, {"PKTUSB", "USB", true},     {"FM-D", "FM", true},   {"AM-D", "AM", true},
    {"CW-R", "CW-R", false}, {"RTTY-R", "RTTY-R", false}, {"LSB-D", "LSB", true}, {"USB-D", "USB", true},
    {"PKTFM", "FM", true},   {"PKTAM", "AM", true}};
constexpr std::string_view OTHER_MODES[] = {"WFM", "AMS", "ECSSUSB", "ECSSLSB", "FAX",  "SAM", "SAL",
                                            "SAH", "DSB", "FMN",     "PKTFMN",  "C4FM", "DD"};

// FIL1, FIL2, FIL3 widths in hertz, as the radio ships them.
struct Widths {
    std::string_view mode;
    std::array<std::int64_t, 3> hz;
};
constexpr Widths FILTER_WIDTHS[] = {
    {"LSB", {3000, 2400, 1800}}, {"USB", {3000, 2400, 1800}},  {"CW", {1200, 500, 250}},
    {"CW-R", {1200, 500, 250}},  {"RTTY", {2400, 500, 250}},   {"RTTY-R", {2400, 500, 250}},
    {"AM", {9000, 6000, 3000}},  {"FM", {15000, 10000, 7000}},
};
constexpr std::string_view FILTERS[] = {"FIL1", "FIL2", "FIL3"};

const std::array<std::int64_t, 3>& widths(std::string_view mode) {
    for (const auto& entry : FILTER_WIDTHS) {
        if (entry.mode == mode) return entry.hz;
    }
    return FILTER_WIDTHS[1].hz;
}
}  // namespace

double level_value(Level level, int radio_value) {
    switch (level) {
        case Level::preamp:
        case Level::att:
        case Level::raw_strength:
        case Level::vox_delay:
            return radio_value;
        case Level::agc:
            return radio_value >= 1 && radio_value <= 3 ? AGC_PROTOCOL[radio_value] : AGC_OFF;
        case Level::key_speed:
            return cw_0_255_to_wpm(radio_value);
        case Level::cw_pitch:
            return cw_0_255_to_pitch_hz(radio_value);
        case Level::break_in_delay:
            return std::clamp(radio_value, 0, 255);
        default:
            break;
    }
    const int raw = std::clamp(radio_value, 0, 255);
    switch (level) {
        case Level::strength:
            return static_cast<double>(std::lround(on_scale(STRENGTH_DB, raw)));
        case Level::swr:
            return on_scale(SWR_RATIO, raw);
        case Level::alc:
            return on_scale(ALC_ZONE, raw);
        case Level::rfpower_meter:
            return on_scale(POWER_WATTS, raw) / FULL_POWER_WATTS;
        case Level::rfpower_meter_watts:
            return on_scale(POWER_WATTS, raw);
        default:
            break;
    }
    return raw / 255.0;
}

bool whole_level(Level level) {
    return level == Level::strength || level == Level::preamp || level == Level::att || level == Level::agc ||
           level == Level::raw_strength || level == Level::vox_delay || level == Level::key_speed ||
           level == Level::cw_pitch || level == Level::break_in_delay;
}

LevelSetting level_setting(Level level, double value) {
    if (!whole_level(level)) {
        const auto raw = level_raw_0_255(value);
        return raw ? LevelSetting{RIG_OK, *raw} : LevelSetting{RIG_EINVAL, 0};
    }
    if (std::fabs(value) >= LARGEST_WHOLE) return {RIG_EINVAL, 0};
    const int whole = static_cast<int>(value);  // the protocol's client reads these as whole numbers
    switch (level) {
        case Level::preamp:
            return whole >= 0 && whole <= PREAMP_HIGHEST ? LevelSetting{RIG_OK, whole}
                                                         : LevelSetting{RIG_EINVAL, 0};
        case Level::att:
            if (whole < 0) return {RIG_EINVAL, 0};
            return whole == 0 || whole == ATT_DB ? LevelSetting{RIG_OK, whole} : LevelSetting{RIG_ERJCTED, 0};
        case Level::agc: {
            if (whole == AGC_OFF) return {RIG_ERJCTED, 0};
            const auto code = std::ranges::find(AGC_PROTOCOL, whole);
            if (code == std::end(AGC_PROTOCOL)) return {RIG_EINVAL, 0};
            return {RIG_OK, static_cast<int>(code - std::begin(AGC_PROTOCOL))};
        }
        // Beyond the keyer's range the radio's end: the reference daemon sends 60 WPM as 48.
        case Level::key_speed:
            return {RIG_OK, cw_wpm_to_0_255(whole)};
        case Level::cw_pitch:
            return {RIG_OK, cw_pitch_hz_to_0_255(whole)};
        case Level::break_in_delay:
            return whole >= 0 ? LevelSetting{RIG_OK, std::min(whole, 255)} : LevelSetting{RIG_EINVAL, 0};
        case Level::vox_delay:  // tenths of a second; the radio refuses more than two seconds
            if (whole < 0) return {RIG_EINVAL, 0};
            return whole <= VOX_DELAY_MAX_TENTHS ? LevelSetting{RIG_OK, whole} : LevelSetting{RIG_ERJCTED, 0};
        default:
            return {RIG_ENAVAIL, 0};
    }
}

std::optional<int> level_raw_0_255(double value) {
    if (!(value >= 0.0 && value <= 1.0)) return std::nullopt;
    return static_cast<int>(value * 255.0);  // the protocol's own rounding: down
}

std::vector<std::string_view> served_modes() {
    // The protocol's mode bits, lowest first.
    constexpr std::string_view ORDER[] = {"AM",  "CW",    "USB",    "LSB",    "RTTY", "FM",
                                          "CWR", "RTTYR", "PKTLSB", "PKTUSB", "FM-D", "AM-D"};
    return {std::begin(ORDER), std::end(ORDER)};
}

std::optional<ConsoleMode> console_mode(std::string_view protocol_mode) {
    for (const auto& [protocol, console, data] : MODE_NAMES) {
        if (protocol == protocol_mode) return ConsoleMode{std::string(console), data};
    }
    return std::nullopt;
}

std::string protocol_mode(std::string_view console_mode, bool data) {
    for (const auto& name : MODE_NAMES) {
        if (name.console == console_mode && name.data == data) return std::string(name.protocol);
    }
    return std::string(console_mode);  // data mode in CW or RTTY, which the radio does not have
}

bool unavailable_mode(std::string_view protocol_mode) {
    return std::ranges::find(OTHER_MODES, protocol_mode) != std::end(OTHER_MODES);
}

std::int64_t passband_hz(std::string_view mode, std::string_view filter) {
    const auto at = std::ranges::find(FILTERS, filter);
    return widths(mode)[at == std::end(FILTERS) ? 0 : static_cast<std::size_t>(at - std::begin(FILTERS))];
}

std::string filter_for_passband(std::string_view mode, std::int64_t hz) {
    if (hz == 0) return std::string(FILTERS[1]);
    const auto& hz_of = widths(mode);
    std::size_t best = 0;  // FIL1 is the widest: it wins every tie
    for (std::size_t i = 1; i < hz_of.size(); ++i) {
        if (std::abs(hz_of[i] - hz) < std::abs(hz_of[best] - hz)) best = i;
    }
    return std::string(FILTERS[best]);
}
