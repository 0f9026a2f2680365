// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/share_station.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "civ/bcd.hpp"
#include "civ/commands.hpp"
#include "civ/keyer.hpp"
#include "civ/receiver.hpp"
#include "console/panels/receiver_controls.hpp"
#include "console/radio_view.hpp"
#include "console/rig_monitor_app.hpp"
#include "store/event_log.hpp"

namespace {

// The levels and switches that only sharing sets, no window control: their 14 or 16 sub-command, the field
// programs read back, the event row; `asked` for those the console does not poll.
struct StationLevel {
    Level level;
    std::uint8_t sub;
    std::optional<int> RadioView::*field;
    const char* event;
    bool asked;
};
constexpr StationLevel STATION_LEVELS[] = {
    {Level::monitor_gain, LEVEL_MONITOR, &RadioView::monitor_level, "MONITOR_LEVEL", false},
    {Level::squelch, LEVEL_SQUELCH, &RadioView::squelch, "SQL_LEVEL", true},
    {Level::vox_gain, LEVEL_VOX_GAIN, &RadioView::vox_gain, "VOX_GAIN", true},
    {Level::anti_vox, LEVEL_ANTI_VOX, &RadioView::anti_vox, "ANTI_VOX", true},
};
struct StationSwitch {
    Func func;
    std::uint8_t sub;
    std::optional<bool> RadioView::*field;
    const char* event;
    bool asked;
};
constexpr StationSwitch STATION_SWITCHES[] = {
    {Func::comp, FUNC_COMP, &RadioView::comp_on, "COMP", false},
    {Func::vox, FUNC_VOX, &RadioView::vox, "VOX", true},
    {Func::monitor, FUNC_MONITOR, &RadioView::monitor, "MONITOR", true},
    {Func::dial_lock, FUNC_DIAL_LOCK, &RadioView::dial_lock, "DIAL_LOCK", true},
    {Func::tone, FUNC_REPEATER_TONE, &RadioView::tone, "TONE", true},
    {Func::tone_squelch, FUNC_TONE_SQUELCH, &RadioView::tone_squelch, "TSQL", true},
};

const StationLevel* station_level(Level level) {
    const auto at = std::ranges::find(STATION_LEVELS, level, &StationLevel::level);
    return at == std::end(STATION_LEVELS) ? nullptr : at;
}
const StationSwitch* station_switch(Func func) {
    const auto at = std::ranges::find(STATION_SWITCHES, func, &StationSwitch::func);
    return at == std::end(STATION_SWITCHES) ? nullptr : at;
}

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
        default:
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

int ConsoleStation::set_mode(const std::string& mode, const std::string& filter, bool data) {
    app_.send_mode(mode, filter, data);
    RadioView wanted;
    wanted.sel_mode = mode;
    wanted.sel_filter = filter;
    wanted.sel_data = data;
    return held(wanted);
}

int ConsoleStation::set_split_mode(const std::string& mode, const std::string& filter, bool data) {
    app_.send_tx_mode(mode, filter, data);
    RadioView wanted;
    wanted.unsel_mode = mode;
    wanted.unsel_filter = filter;
    wanted.unsel_data = data;
    return held(wanted);
}

RadioView ConsoleStation::exchanged(const RadioView& before) {
    RadioView wanted;
    wanted.sel_hz = before.unsel_hz;
    wanted.unsel_hz = before.sel_hz;
    wanted.sel_mode = before.unsel_mode;
    wanted.sel_filter = before.unsel_filter;
    wanted.unsel_mode = before.sel_mode;
    wanted.unsel_filter = before.sel_filter;
    wanted.sel_data = before.unsel_data;
    wanted.unsel_data = before.sel_data;
    return wanted;
}

int ConsoleStation::select_vfo(int code) {
    const RadioView before = view();
    app_.select_vfo(code);
    // The other VFO comes into use: until the radio reports, read what it had.
    RadioView wanted = before.active_vfo.value_or(0) != code ? exchanged(before) : RadioView{};
    wanted.active_vfo = code;
    return held(wanted);
}

int ConsoleStation::lock_mode() { return app_.share_lock_mode; }

void ConsoleStation::set_lock_mode(int lock) { app_.share_lock_mode = lock; }

bool ConsoleStation::powered() {
    return !app_._switched_off && (!app_._last_answer_at || app_.radio_is_live());
}

// The window's Power Off (which ends every keying first) and Power On.
int ConsoleStation::set_power(bool on) {
    app_.run_handler([this, on] { on ? app_.on_power_on() : app_.on_power_off(); });
    return RIG_OK;
}

int ConsoleStation::copy_vfo() {
    const RadioView before = view();
    app_.run_handler([this] { app_.on_vfo_copy(); });
    RadioView wanted;
    wanted.unsel_hz = before.sel_hz;
    wanted.unsel_mode = before.sel_mode;
    wanted.unsel_filter = before.sel_filter;
    wanted.unsel_data = before.sel_data;
    return held(wanted);
}

int ConsoleStation::exchange_vfos() {
    const RadioView before = view();
    app_.run_handler([this] { app_.on_vfo_swap(); });
    return held(exchanged(before));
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
        case Level::key_speed:
            return done(app_.set_cw_speed(value));
        case Level::cw_pitch:
            return done(app_.set_cw_pitch(value));
        case Level::break_in_delay:
            return done(app_.set_break_in_delay(value));
        case Level::vox_delay: {
            wanted.vox_delay = value;
            const std::uint8_t data[] = {bcd_byte(value)};
            return done(app_.send_receiver(VOX_DELAY_READ, data, wanted, "VOX_DELAY", std::to_string(value)));
        }
        default:
            break;
    }
    const StationLevel* other = station_level(level);
    if (!other) return RIG_ENAVAIL;
    wanted.*other->field = value;
    const std::uint8_t read[] = {CMD_LEVEL, other->sub};
    return done(app_.send_receiver(read, encode_level_0_255_to_bcd2(value), wanted, other->event,
                                   std::to_string(percent)));
}

int ConsoleStation::set_func(Func func, bool on) {
    if (func == Func::semi_break_in) return done(app_.set_break_in(on ? BREAK_IN_SEMI : BREAK_IN_OFF));
    if (func == Func::full_break_in) return done(app_.set_break_in(on ? BREAK_IN_FULL : BREAK_IN_OFF));
    const StationSwitch* other = station_switch(func);
    if (!other) return done(app_.set_receiver_switch(receiver_switch(func), on));
    RadioView wanted;
    wanted.*other->field = on;
    const std::uint8_t read[] = {CMD_FUNCTION, other->sub};
    const std::uint8_t data[] = {std::uint8_t{on}};
    return done(app_.send_receiver(read, data, wanted, other->event, on ? "ON" : "OFF"));
}

// The clock's three settings, each followed by its read; one row for them.
int ConsoleStation::set_clock(const ClockSetting& c) {
    const auto bcd = [](int two_digits) { return bcd_byte(two_digits); };
    const int offset = std::abs(c.utc_offset_minutes);
    const std::uint8_t date[] = {bcd(c.year / 100), bcd(c.year % 100), bcd(c.month), bcd(c.day)};
    const std::uint8_t time[] = {bcd(c.hour), bcd(c.minute)};
    const std::uint8_t utc_offset[] = {bcd(offset / 60), bcd(offset % 60),
                                       std::uint8_t{c.utc_offset_minutes < 0}};
    app_.queue_receiver_set(CLOCK_DATE_READ, date);
    app_.queue_receiver_set(CLOCK_TIME_READ, time);
    app_.queue_receiver_set(CLOCK_UTC_OFFSET_READ, utc_offset);
    char details[40];
    std::snprintf(details, sizeof details, "%04d-%02d-%02d %02d:%02d %c%02d:%02d", c.year, c.month, c.day,
                  c.hour, c.minute, c.utc_offset_minutes < 0 ? '-' : '+', offset / 60, offset % 60);
    log_event("CLOCK", details);
    return RIG_OK;
}

void ConsoleStation::asked(Level level) {
    if (level == Level::vox_delay) return app_.ask_radio(VOX_DELAY_READ);
    const StationLevel* other = station_level(level);
    if (!other || !other->asked) return;
    const std::uint8_t read[] = {CMD_LEVEL, other->sub};
    app_.ask_radio(read);
}

void ConsoleStation::asked(Func func) {
    const StationSwitch* other = station_switch(func);
    if (!other || !other->asked) return;
    const std::uint8_t read[] = {CMD_FUNCTION, other->sub};
    app_.ask_radio(read);
}

void ConsoleStation::asked_clock() {
    for (const auto read :
         {std::span(CLOCK_DATE_READ), std::span(CLOCK_TIME_READ), std::span(CLOCK_UTC_OFFSET_READ)})
        app_.ask_radio(read);
}

int ConsoleStation::set_rit_offset(int hz) { return done(app_.set_rit_offset(hz)); }

int ConsoleStation::start_tune() { return done(app_.start_tune()); }

// The window's checks: a character the radio cannot send is a bad argument, anything else a refusal.
int ConsoleStation::send_morse(std::string_view text) {
    const std::string checked(text);
    if (const auto refusal = app_.cw_refusal(checked))
        return refusal == CwRefusal::unsendable ? RIG_EINVAL : RIG_ERJCTED;
    app_.send_cw(checked, client_);
    return RIG_OK;
}

int ConsoleStation::stop_morse() {
    app_.stop_cw();
    return RIG_OK;
}

int ConsoleStation::wait_morse() {
    wait_morse_until_ = app_.seams.clock() + WAIT_MORSE_SEC;
    return RIG_OK;
}

bool ConsoleStation::answer_waits() {
    if (wait_morse_until_ && app_.keeper.holds(Holder::Cw) && app_.seams.clock() < *wait_morse_until_)
        return true;
    wait_morse_until_.reset();
    return false;
}
