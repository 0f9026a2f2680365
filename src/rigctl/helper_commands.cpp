// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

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
    return read({{"", "Mode=" + std::string(a[0]) + "\nNormal=" + std::to_string(w.normal) +
                          "Hz\nNarrow=" + std::to_string(w.narrow) + "Hz\nWide=" + std::to_string(w.wide) +
                          "Hz"}});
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
