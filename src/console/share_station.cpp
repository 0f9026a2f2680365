// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/share_station.hpp"

#include <cmath>

#include "civ/commands.hpp"
#include "console/panels/receiver_panel.hpp"
#include "console/rig_monitor_app.hpp"

namespace {
constexpr std::uint8_t LEVEL_COMP = 0x0E;

// The window's receiver handlers hold what they set themselves; they refuse what the radio lacks.
int done(bool sent) { return sent ? RIG_OK : RIG_ERJCTED; }

ReceiverSwitch receiver_switch(Func func) {
    switch (func) {
        case Func::nb:
            return ReceiverSwitch::nb;
        case Func::nr:
            return ReceiverSwitch::nr;
        case Func::auto_notch:
            return ReceiverSwitch::auto_notch;
        case Func::manual_notch:
            return ReceiverSwitch::manual_notch;
        case Func::tuner:
            return ReceiverSwitch::tuner;
        case Func::rit:
            return ReceiverSwitch::rit;
        case Func::delta_tx:
            break;
    }
    return ReceiverSwitch::delta_tx;
}
}  // namespace

RadioView radio_view(const RigState& s) {
    return {s.vfo_sel_hz,
            s.vfo_unsel_hz,
            s.vfo_sel_mode,
            s.vfo_sel_filt,
            s.vfo_unsel_mode,
            s.vfo_unsel_filt,
            s.active_vfo_code,
            s.tx,
            s.split_on,
            s.smeter_0_255,
            s.rf_power_0_255,
            s.af_gain_0_255,
            s.mic_gain_0_255,
            s.po_meter_0_255,
            s.swr_meter_0_255,
            s.alc_meter_0_255,
            s.preamp,
            s.att_db,
            s.agc,
            s.nb_level_0_255,
            s.nr_level_0_255,
            s.rf_gain_0_255,
            s.comp_level_0_255,
            s.rit_offset_hz,
            s.tuner,
            s.nb_on,
            s.nr_on,
            s.auto_notch_on,
            s.manual_notch_on,
            s.rit_on,
            s.delta_tx_on,
            s.comp_on};
}

// What the radio last reported, even while a box holds the window's tick; the VFO in use, which no reply
// tells, as the console selected it.
RadioView ConsoleStation::view() {
    RadioView reported = radio_view(app_.link.state_q().latest());
    if (!reported.active_vfo) reported.active_vfo = app_.cur.active_vfo_code;
    app_.share_recent.seen(reported);
    return app_.share_recent.over(reported, app_.seams.clock());
}

int ConsoleStation::held(const RadioView& wanted) {
    app_.share_recent.hold(wanted, app_.seams.clock());
    return RIG_OK;
}

int ConsoleStation::set_frequency(std::int64_t hz) {
    app_.send_frequency(hz);
    RadioView wanted;
    wanted.sel_hz = hz;
    return held(wanted);
}

int ConsoleStation::set_mode(const std::string& mode, const std::string& filter) {
    app_.send_mode(mode, filter);
    RadioView wanted;
    wanted.sel_mode = mode;
    wanted.sel_filter = filter;
    return held(wanted);
}

int ConsoleStation::select_vfo(int code) {
    const RadioView before = view();
    app_.select_vfo(code);
    RadioView wanted;
    wanted.active_vfo = code;
    if (before.active_vfo.value_or(0) != code) {
        // The other VFO comes into use: until the radio reports, read what it had.
        wanted.sel_hz = before.unsel_hz;
        wanted.unsel_hz = before.sel_hz;
        wanted.sel_mode = before.unsel_mode;
        wanted.sel_filter = before.unsel_filter;
        wanted.unsel_mode = before.sel_mode;
        wanted.unsel_filter = before.sel_filter;
    }
    return held(wanted);
}

int ConsoleStation::set_split(bool on) {
    app_.set_split(on);
    RadioView wanted;
    wanted.split = on;
    return held(wanted);
}

// The window's transmit offset needs the live frequency for its event row; so does this.
int ConsoleStation::set_split_frequency(std::int64_t hz) {
    const auto selected = view().sel_hz;
    if (!selected) return RIG_ENAVAIL;
    app_.send_tx_frequency(hz - *selected, hz);
    RadioView wanted;
    wanted.unsel_hz = hz;
    return held(wanted);
}

int ConsoleStation::set_ptt(bool on) {
    if (!app_.hold_tx(client_, on)) return RIG_ERJCTED;
    RadioView wanted;
    wanted.tx = app_.keeper.keyed();
    return held(wanted);
}

int ConsoleStation::set_level(Level level, int value) {
    const std::int64_t percent = std::lround(value * 100.0 / 255.0);
    RadioView wanted;
    switch (level) {
        case Level::af:
            app_.send_level_0_255(LEVEL_AF_GAIN, value, "SET_VOLUME", percent);
            wanted.af_gain = value;
            return held(wanted);
        case Level::rf_power:
            app_.send_level_0_255(LEVEL_RF_POWER, value, "SET_RF", percent);
            wanted.rf_power = value;
            return held(wanted);
        case Level::mic_gain:
            app_.send_level_0_255(LEVEL_MIC_GAIN, value, "SET_MIC", percent);
            wanted.mic_gain = value;
            return held(wanted);
        case Level::comp:
            app_.send_level_0_255(LEVEL_COMP, value, "SET_COMP", percent);
            wanted.comp_level = value;
            return held(wanted);
        case Level::preamp:
            return done(app_.set_receiver_choice(ReceiverChoice::preamp, value));
        case Level::att:
            return done(app_.set_receiver_choice(ReceiverChoice::att, value));
        case Level::agc:
            return done(app_.set_receiver_choice(ReceiverChoice::agc, value));
        case Level::nb:
            return done(app_.send_receiver_level(ReceiverLevel::nb, value, percent));
        case Level::nr:
            return done(app_.send_receiver_level(ReceiverLevel::nr, value, percent));
        case Level::rf_gain:
            return done(app_.send_receiver_level(ReceiverLevel::rf_gain, value, percent));
        default:
            break;
    }
    return RIG_ENAVAIL;
}

int ConsoleStation::set_func(Func func, bool on) {
    return done(app_.set_receiver_switch(receiver_switch(func), on));
}

int ConsoleStation::set_rit_offset(int hz) { return done(app_.set_rit_offset(hz)); }

int ConsoleStation::start_tune() { return done(app_.start_tune()); }
