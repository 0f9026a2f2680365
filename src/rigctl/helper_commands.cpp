// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "rigctl/calibration.hpp"
#include "rigctl/commands.hpp"
#include "rigctl/numbers.hpp"

// What the protocol's clients ask of the server rather than of the radio: modes, VFOs, pass bands, the
// mode lock, and output power in milliwatts.
namespace {
constexpr double FULL_POWER_MW = 100'000.0;  // the radio's 100 W

// A width as the reference daemon writes one: "500.0 Hz", "2.4000 kHz".
std::string width_text(std::int64_t hz) {
    char text[32];
    if (hz < 1000) {
        std::snprintf(text, sizeof text, "%.1f Hz", static_cast<double>(hz));
    } else {
        std::snprintf(text, sizeof text, "%.4f kHz", static_cast<double>(hz) / 1000.0);
    }
    return text;
}

// Normal, narrow and wide: the radio's FIL2, FIL3 and FIL1.
struct Widths {
    std::int64_t normal, narrow, wide;
};
Widths widths_of(const ConsoleMode& mode) {
    return {passband_hz(mode.mode, "FIL2"), passband_hz(mode.mode, "FIL3"), passband_hz(mode.mode, "FIL1")};
}
}  // namespace

Answer get_modes(Args, Station&) {
    std::string modes, bandwidths = "Bandwidths:\n";
    for (const auto name : served_modes()) {
        modes.append(name).append(" ");
        const Widths w = widths_of(*console_mode(name));
        bandwidths.append("\t").append(name);
        bandwidths += "\tNormal: " + width_text(w.normal) + ",\tNarrow: " + width_text(w.narrow) +
                      ",\tWide: " + width_text(w.wide) + "\n";
    }
    return read({{"Modes", modes + "\n" + bandwidths}});
}

Answer get_vfo_list(Args, Station&) { return read({{"VFOs", "VFOA VFOB"}}); }

Answer get_mode_bandwidths(Args a, Station&) {
    const auto mode = console_mode(a[0]);
    if (!mode) return error(RIG_EINVAL);
    const Widths w = widths_of(*mode);
    return read({{"", "Mode=" + std::string(a[0]) + "\nNormal=" + std::to_string(w.normal) + "Hz\nNarrow=" +
                          std::to_string(w.narrow) + "Hz\nWide=" + std::to_string(w.wide) + "Hz"}});
}

Answer get_lock_mode(Args, Station& s) { return read({{"Locked", std::to_string(s.lock_mode())}}); }

Answer set_lock_mode(Args a, Station& s) {
    const auto lock = read_number(a[0]);
    if (!lock || *lock < -1e9 || *lock > 1e9) return error(RIG_EINVAL);
    s.set_lock_mode(static_cast<int>(*lock));
    return {};
}

// The frequency and mode arguments are checked as the reference daemon does: not at all.
Answer power2mw(Args a, Station&) {
    const auto power = read_number(a[0]);
    if (!power || !(*power >= 0.0 && *power <= 1.0)) return error(RIG_EINVAL);
    return read({{"Power mW", std::to_string(static_cast<long>(*power * FULL_POWER_MW))}});
}

Answer mw2power(Args a, Station&) {
    const auto mw = read_number(a[0]);
    if (!mw || !(*mw >= 0.0 && *mw <= FULL_POWER_MW)) return error(RIG_EINVAL);
    return read({{"Power [0.0..1.0]", fixed6(*mw / FULL_POWER_MW)}});
}

namespace {
// Digits at `at`, exactly `count` of them.
std::optional<int> digits_at(std::string_view text, std::size_t at, std::size_t count) {
    if (text.size() < at + count) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// YYYY-MM-DDTHH:MM, then :SS and .fff (which the radio's clock, set to the minute, does not keep), then
// the offset from UTC as +HH, +HHMM or +HH:MM (or -).
std::optional<ClockSetting> clock_setting(std::string_view text) {
    const auto year = digits_at(text, 0, 4), month = digits_at(text, 5, 2), day = digits_at(text, 8, 2);
    const auto hour = digits_at(text, 11, 2), minute = digits_at(text, 14, 2);
    if (!year || !month || !day || !hour || !minute || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':')
        return std::nullopt;
    std::size_t at = 16;
    if (at < text.size() && text[at] == ':') {
        if (!digits_at(text, at + 1, 2)) return std::nullopt;
        at += 3;
        if (at < text.size() && text[at] == '.') {
            ++at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        }
    }
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
    const int sign = text[at] == '-' ? -1 : 1;
    const auto offset_hours = digits_at(text, at + 1, 2);
    std::string_view rest = text.substr(std::min(text.size(), at + 3));
    if (!rest.empty() && rest[0] == ':') rest.remove_prefix(1);
    const auto offset_minutes = rest.empty() ? std::optional(0) : digits_at(rest, 0, 2);
    if (!offset_hours || !offset_minutes || (!rest.empty() && rest.size() != 2)) return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 ||
        *offset_hours > 14 || *offset_minutes > 59)
        return std::nullopt;
    return ClockSetting{*year, *month, *day, *hour, *minute, sign * (*offset_hours * 60 + *offset_minutes)};
}
}  // namespace

// The radio's clock as it last reported it; refused until it has, as the reference daemon answers a
// clock it cannot read.
Answer get_clock(Args, Station& s) {
    s.asked_clock();
    const auto clock = s.view().clock;
    return clock ? read({{"", *clock}}) : error(RIG_ERJCTED);
}

Answer set_clock(Args a, Station& s) {
    const auto clock = clock_setting(a[0]);
    return clock ? error(s.set_clock(*clock)) : error(RIG_EINVAL);
}
