// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The answer codes of the NET rigctl protocol ("RPRT n").
inline constexpr int RIG_OK = 0;
inline constexpr int RIG_EINVAL = -1;    // malformed or out-of-range argument
inline constexpr int RIG_ENIMPL = -4;    // unknown command
inline constexpr int RIG_ETIMEOUT = -5;  // the link to the radio went before the set reached it
inline constexpr int RIG_ERJCTED = -9;   // the radio refuses it
inline constexpr int RIG_ENAVAIL = -11;  // the console cannot do it

// What the console knows of the radio, in its own names and raw units; a field not yet known is empty.
struct RadioView {
    std::optional<std::int64_t> sel_hz, unsel_hz;
    std::optional<std::string> sel_mode, sel_filter, unsel_mode, unsel_filter;
    std::optional<int> active_vfo;  // 0 VFO A, 1 VFO B
    std::optional<bool> tx, split;
    std::optional<int> smeter, rf_power, af_gain, mic_gain, po_meter, swr_meter, alc_meter;  // raw 0..255
    // The receiver and the tuner, in the radio's codes: preamp 0..2, AGC 1 fast 2 mid 3 slow, tuner 0 off
    // 1 on 2 tuning; levels raw 0..255; one offset in hertz for RIT and ΔTX.
    std::optional<int> preamp, att_db, agc, nb_level, nr_level, rf_gain, comp_level, rit_offset_hz, tuner;
    std::optional<bool> nb, nr, auto_notch, manual_notch, rit, delta_tx, comp_on;
};

enum class Level {
    af,
    rf_power,
    mic_gain,
    strength,
    swr,
    alc,
    rfpower_meter,
    preamp,
    att,
    agc,
    nr,
    nb,
    rf_gain,
    comp,
    rfpower_meter_watts,
};

enum class Func { nb, nr, auto_notch, manual_notch, tuner, rit, delta_tx };

// The console behind the protocol: reads come from its mirror, sets go through its own handlers and
// return an answer code.
class Station {
public:
    virtual ~Station() = default;
    virtual RadioView view() = 0;
    virtual int set_frequency(std::int64_t hz) = 0;
    virtual int set_mode(const std::string& mode, const std::string& filter) = 0;
    virtual int select_vfo(int code) = 0;
    virtual int set_split(bool on) = 0;
    virtual int set_split_frequency(std::int64_t hz) = 0;
    virtual int set_ptt(bool on) = 0;
    // A level's raw 0..255; the preamp's and AGC's codes and the attenuation in dB as RadioView has them.
    virtual int set_level(Level level, int value) = 0;
    virtual int set_func(Func func, bool on) = 0;
    virtual int set_rit_offset(int hz) = 0;  // RIT and ΔTX share it
    virtual int start_tune() = 0;
};
