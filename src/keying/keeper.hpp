// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <utility>

// Who keys the transmitter. Only the tune is not a keying of the console's own: the radio's tuner
// keys itself, and the keeper follows what the radio reports. CW is a keying (the TX timeout counts it,
// every stop ends it) that the radio's break-in keys, without TX ON.
enum class Holder { SpaceBar, Tune, Cw, Program };
// Why every keying ends. A timeout and the tune limit open a box; until it closes nothing keys.
enum class StopReason { Timeout, TuneLimit, Close, PortChange, PowerOff, LinkGone };

// What a stop must put on the wire, in this order.
struct Stop {
    bool cw_first = false;  // CW was being sent: stop the keyer before TX OFF
    bool tx_off = false;
};

// The transmitter's rules: who holds it, since when, the TX timeout, the tune limit and the one stop
// of every keying. Everyone asks it whether the console transmits and whether a keying may start.
class TransmitKeeper {
public:
    using Clock = std::function<double()>;  // seconds
    static constexpr double TUNE_LIMIT_SEC = 30.0;
    static constexpr double DEFAULT_TIMEOUT_SEC = 120.0;

    explicit TransmitKeeper(Clock clock);

    // False, keying nothing, while a stop's box is open, and for a space bar held through a stop
    // until it is let go; always for Tune, which only the radio's reports hold. Programs are told apart
    // by their pointer.
    bool hold(Holder who, const void* program = nullptr);
    void release(Holder who, const void* program = nullptr);
    bool holds(Holder who, const void* program = nullptr) const;

    // The TX timeout in seconds, or none; not-a-number is no number of seconds, so it counts as the
    // default, and infinity is never up.
    void set_timeout(std::optional<double> seconds);
    // What the radio reports: a tune it runs is held as Tune until it ends, whoever started it.
    void radio_reports(bool transmitting, bool tuning);

    std::optional<StopReason> due() const;  // the timeout or the tune limit, if up
    Stop stop_all(StopReason why);
    void box_closed();  // the box of a stop that opens one

    bool keyed() const;            // the console keys it: TX ON is its doing
    bool keying() const;           // anyone but the tune holds it: CW too
    bool transmitting() const;     // keyed, tuning, or keyed at the radio
    bool radio_transmits() const;  // what the radio last reported
    bool may_key() const;          // no stop's box is open
    bool may_hold(Holder who) const;
    bool may_tune() const;  // nothing transmits and no box is open
    std::optional<double> keying_began() const;

private:
    void hold_tune_from_now();

    Clock clock_;
    std::set<std::pair<Holder, const void*>> holders_;
    std::optional<double> keying_began_;
    std::optional<double> timeout_sec_ = DEFAULT_TIMEOUT_SEC;
    std::optional<double> tune_began_;
    bool tune_stopped_ = false;  // stopped at the limit; the radio still reports it until it gives up
    bool radio_transmitting_ = false;
    bool space_bar_blocked_ = false;
    int boxes_open_ = 0;
};
