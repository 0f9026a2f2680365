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
inline constexpr int RIG_ENAVAIL = -11;  // the console cannot do it

// What the console knows of the radio, in its own names and raw units; a field not yet known is empty.
struct RadioView {
    std::optional<std::int64_t> sel_hz, unsel_hz;
    std::optional<std::string> sel_mode, sel_filter, unsel_mode, unsel_filter;
    std::optional<int> active_vfo;  // 0 VFO A, 1 VFO B
    std::optional<bool> tx, split;
    std::optional<int> smeter, rf_power, af_gain, mic_gain, po_meter, swr_meter, alc_meter;  // raw 0..255
};

enum class Level { af, rf_power, mic_gain, strength, swr, alc, rfpower_meter };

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
    virtual int set_level(Level level, int raw_0_255) = 0;
};
