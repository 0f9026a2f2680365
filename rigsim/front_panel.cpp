// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigsim/front_panel.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <utility>
#include <variant>

#include "civ/modes.hpp"
#include "civ/receiver.hpp"

namespace {
constexpr std::int64_t DIAL_STEP_HZ = 1000;

// A number too large for a channel or a band names none.
int as_key(std::int64_t number) { return static_cast<int>(std::clamp<std::int64_t>(number, -1, 1000)); }

struct Control {
    std::string_view name;
    std::string_view log_name;
    bool takes_number;
    bool shows_mode;  // the log names the mode, not the frequency
    std::optional<Bytes> (*operate)(SimRadio& radio, std::int64_t number);
};

const Control CONTROLS[] = {
    {"up", "DIAL", false, false,
     [](SimRadio& r, std::int64_t) -> std::optional<Bytes> { return r.turn_dial(DIAL_STEP_HZ); }},
    {"dial", "DIAL", true, false,
     [](SimRadio& r, std::int64_t hz) -> std::optional<Bytes> {
         if (hz <= 0) return std::nullopt;
         return r.turn_dial(hz - std::as_const(r).selected().hz);
     }},
    {"mode", "MODE", false, true,
     [](SimRadio& r, std::int64_t) -> std::optional<Bytes> { return r.step_mode(); }},
    {"ab", "AB", false, false,
     [](SimRadio& r, std::int64_t) -> std::optional<Bytes> { return r.press_ab(); }},
    {"band", "BAND", true, false,
     [](SimRadio& r, std::int64_t mhz) { return r.press_band_key(as_key(mhz)); }},
    {"recall", "RECALL", true, false,
     [](SimRadio& r, std::int64_t ch) { return r.recall_memory(as_key(ch)); }},
};

// A knob, a key or a menu item of the receiver: a value within [lowest, highest] in steps of `step`. The
// radio tells nobody of these changes; a controller learns of them at its next read.
struct Setting {
    std::string_view name;
    std::string_view log_name;
    std::variant<int SimRadioState::*, bool SimRadioState::*> value;
    int lowest, highest, step = 1;
};

const Setting SETTINGS[] = {
    {"preamp", "PREAMP", &SimRadioState::preamp, 0, 2},
    {"att", "ATT", &SimRadioState::att_db, 0, 20, 20},
    {"agc", "AGC", &SimRadioState::agc, 1, 3},
    {"nb", "NB", &SimRadioState::nb, 0, 1},
    {"nblevel", "NBLEVEL", &SimRadioState::nb_level, 0, 255},
    {"nr", "NR", &SimRadioState::nr, 0, 1},
    {"nrlevel", "NRLEVEL", &SimRadioState::nr_level, 0, 255},
    {"anf", "ANF", &SimRadioState::auto_notch, 0, 1},
    {"mn", "MN", &SimRadioState::manual_notch, 0, 1},
    {"rfgain", "RFGAIN", &SimRadioState::rf_gain, 0, 255},
    {"rit", "RIT", &SimRadioState::rit, 0, 1},
    {"dtx", "DTX", &SimRadioState::delta_tx, 0, 1},
    {"offset", "OFFSET", &SimRadioState::rit_offset_hz, -RIT_OFFSET_MAX_HZ, RIT_OFFSET_MAX_HZ},
    {"tuner", "TUNER", &SimRadioState::tuner, 0, 1},
    {"keyspeed", "KEYSPEED", &SimRadioState::key_speed, 0, 255},
    {"pitch", "PITCH", &SimRadioState::cw_pitch, 0, 255},
    {"bkin", "BKIN", &SimRadioState::break_in, 0, 2},
};

std::optional<FrontPanelAction> set(SimRadio& radio, const Setting& setting, std::int64_t number) {
    if (number < setting.lowest || number > setting.highest || (number - setting.lowest) % setting.step != 0)
        return std::nullopt;
    std::visit([&](auto member) { radio.state().*member = static_cast<int>(number); }, setting.value);
    return FrontPanelAction{{}, std::string(setting.log_name) + " " + std::to_string(number)};
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> whole_number(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The scope key: the scope on the radio's own screen, without which no waveform data goes out.
std::optional<FrontPanelAction> operate_scope(SimRadio& radio, std::string_view on_off) {
    if (on_off != "on" && on_off != "off") return std::nullopt;
    radio.scope().state().display = on_off == "on";
    return FrontPanelAction{{}, on_off == "on" ? "SCOPE ON" : "SCOPE OFF"};
}
}  // namespace

std::optional<FrontPanelAction> operate_front_panel(SimRadio& radio, std::string_view line) {
    line = trimmed(line);
    const auto blank = line.find(' ');
    const std::string_view name = line.substr(0, blank);
    const std::string_view rest = blank == std::string_view::npos ? "" : trimmed(line.substr(blank));
    if (name == "scope") return operate_scope(radio, rest);
    if (name == "show") {
        const auto number = whole_number(rest);
        auto shown = number ? radio.show_channel(as_key(*number)) : std::nullopt;
        if (!shown) return std::nullopt;
        return FrontPanelAction{{}, std::move(*shown)};
    }
    if (name == "tune" && rest.empty()) {
        if (!radio.press_tune()) return std::nullopt;
        return FrontPanelAction{{}, "TUNE"};
    }
    for (const Setting& setting : SETTINGS) {
        const auto number = whole_number(rest);
        if (setting.name == name) return number ? set(radio, setting, *number) : std::nullopt;
    }
    for (const Control& control : CONTROLS) {
        if (control.name != name) continue;
        const auto number = whole_number(rest);
        if (control.takes_number ? !number : !rest.empty()) return std::nullopt;
        auto broadcast = control.operate(radio, number.value_or(0));
        if (!broadcast) return std::nullopt;
        const SimVfo& vfo = std::as_const(radio).selected();
        const std::string shows = control.shows_mode ? mode_name_for_code(vfo.mode) : std::to_string(vfo.hz);
        return FrontPanelAction{std::move(*broadcast), std::string(control.log_name) + " " + shows};
    }
    return std::nullopt;
}
