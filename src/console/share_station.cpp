// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/share_station.hpp"

#include <cmath>

#include "civ/commands.hpp"
#include "console/panels/receiver_controls.hpp"
#include "console/radio_view.hpp"
#include "console/rig_monitor_app.hpp"

namespace {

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

// What the radio last reported, even while a box holds the window's tick; the VFO in use, which no reply
// tells, as the console selected it.
RadioView ConsoleStation::view() {
    const RigState latest = app_.link.state_q().latest();
    RadioView reported = radio_view(latest);
    if (!reported.active_vfo) reported.active_vfo = app_.cur.active_vfo_code;
    app_.share_recent.seen(reported, latest.answered_through);
    return app_.share_recent.over(reported, app_.seams.clock());
}

int ConsoleStation::held(const RadioView& wanted) {
    app_.share_recent.hold(wanted, app_.seams.clock(), app_.link.cmd_q().last_ticket());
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
