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
    std::optional<bool> sel_data, unsel_data;  // data mode on
    std::optional<int> active_vfo;             // 0 VFO A, 1 VFO B
    std::optional<bool> tx, split;
    std::optional<int> smeter, rf_power, af_gain, mic_gain, po_meter, swr_meter, alc_meter;  // raw 0..255
    // The receiver and the tuner, in the radio's codes: preamp 0..2, AGC 1 fast 2 mid 3 slow, tuner 0 off
    // 1 on 2 tuning; levels raw 0..255; one offset in hertz for RIT and ΔTX.
    std::optional<int> preamp, att_db, agc, nb_level, nr_level, rf_gain, comp_level, rit_offset_hz, tuner;
    std::optional<bool> nb, nr, auto_notch, manual_notch, rit, delta_tx, comp_on;
    // Levels raw 0..255, the VOX delay in tenths of a second; the radio's clock as the protocol writes it
    // ("2027-01-03T02:45:00.000+00:00").
    std::optional<int> monitor_level, squelch, vox_gain, anti_vox, vox_delay;
    std::optional<bool> vox, monitor, dial_lock, tone, tone_squelch;
    std::optional<std::string> clock;
    // The keyer, raw 0..255 but break-in 0 off, 1 semi, 2 full.
    std::optional<int> key_speed, cw_pitch, break_in, break_in_delay;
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
    monitor_gain,
    raw_strength,
    squelch,
    vox_gain,
    anti_vox,
    vox_delay,
    key_speed,
    cw_pitch,
    break_in_delay,
};

enum class Func {
    nb,
    nr,
    auto_notch,
    manual_notch,
    tuner,
    rit,
    delta_tx,
    comp,
    vox,
    monitor,
    dial_lock,
    tone,
    tone_squelch,
    semi_break_in,
    full_break_in,
};

// The radio's clock to set: local date and time to the minute, and its offset from UTC.
struct ClockSetting {
    int year, month, day, hour, minute, utc_offset_minutes;
};

// The console behind the protocol: reads come from its mirror, sets go through its own handlers and
// return an answer code.
class Station {
public:
    virtual ~Station() = default;
    virtual RadioView view() = 0;
    virtual int set_frequency(std::int64_t hz) = 0;
    virtual int set_mode(const std::string& mode, const std::string& filter, bool data) = 0;
    // The mode of the VFO not in use, which transmits in split.
    virtual int set_split_mode(const std::string& mode, const std::string& filter, bool data) = 0;
    virtual int select_vfo(int code) = 0;
    virtual int set_split(bool on) = 0;
    virtual int set_split_frequency(std::int64_t hz) = 0;
    virtual int set_ptt(bool on) = 0;
    // A level's raw 0..255; the preamp's and AGC's codes and the attenuation in dB as RadioView has them.
    virtual int set_level(Level level, int value) = 0;
    virtual int set_func(Func func, bool on) = 0;
    virtual int set_rit_offset(int hz) = 0;  // RIT and ΔTX share it
    virtual int start_tune() = 0;
    virtual int set_clock(const ClockSetting& clock) = 0;
    // A program reads this: the console reads what it does not poll while programs ask for it.
    virtual void asked(Level level) = 0;
    virtual void asked(Func func) = 0;
    virtual void asked_clock() = 0;
    // A client may lock the mode (any number but 0): mode sets then succeed and change nothing.
    virtual int lock_mode() = 0;
    virtual void set_lock_mode(int lock) = 0;
    // Off while the console switched the radio off, or the radio stopped answering after it had.
    virtual bool powered() = 0;
    virtual int set_power(bool on) = 0;
    virtual int copy_vfo() = 0;  // the VFO in use onto the other one
    virtual int exchange_vfos() = 0;
    // CW through the radio's keyer: text of any length, checked and paced by the console.
    virtual int send_morse(std::string_view text) = 0;
    virtual int stop_morse() = 0;
    // The answer waits until the text has been sent, or for at most WAIT_MORSE_SEC.
    virtual int wait_morse() = 0;
    // An answer that must wait (for wait_morse); the server asks again as things move on.
    virtual bool answer_waits() { return false; }
};

inline constexpr double WAIT_MORSE_SEC = 30.0;
