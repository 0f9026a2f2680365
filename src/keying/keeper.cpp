// SPDX-License-Identifier: GPL-3.0-or-later
#include "keying/keeper.hpp"

#include <algorithm>
#include <cmath>

TransmitKeeper::TransmitKeeper(Clock clock) : clock_(std::move(clock)) {}

bool TransmitKeeper::hold(Holder who, const void* program) {
    if (!may_hold(who)) return false;
    if (!keying()) keying_began_ = clock_();
    holders_.insert({who, program});
    return true;
}

void TransmitKeeper::release(Holder who, const void* program) {
    if (who == Holder::SpaceBar) space_bar_blocked_ = false;
    holders_.erase({who, program});
    if (who == Holder::Tune) tune_began_.reset();
    if (!keying()) keying_began_.reset();
}

bool TransmitKeeper::holds(Holder who, const void* program) const {
    return holders_.contains({who, program});
}

void TransmitKeeper::set_timeout(std::optional<double> seconds) {
    timeout_sec_ = seconds && std::isnan(*seconds) ? DEFAULT_TIMEOUT_SEC : seconds;
}

void TransmitKeeper::radio_reports(bool transmitting, bool tuning) {
    radio_transmitting_ = transmitting;
    if (!tuning) {
        tune_stopped_ = false;
        release(Holder::Tune);
    } else if (!tune_stopped_ && !tune_began_) {
        hold_tune_from_now();
    }
}

void TransmitKeeper::hold_tune_from_now() {
    holders_.insert({Holder::Tune, nullptr});
    tune_began_ = clock_();
}

std::optional<StopReason> TransmitKeeper::due() const {
    const double now = clock_();
    if (keying_began_ && timeout_sec_ && now - *keying_began_ >= *timeout_sec_) return StopReason::Timeout;
    if (tune_began_ && now - *tune_began_ >= TUNE_LIMIT_SEC) return StopReason::TuneLimit;
    return std::nullopt;
}

Stop TransmitKeeper::stop_all(StopReason why) {
    // The tune limit unkeys a radio the console did not key: its tuner transmits.
    const Stop stop{.cw_first = holds(Holder::Cw), .tx_off = keyed() || why == StopReason::TuneLimit};
    // Something lying on the bar must not key again as soon as the stop is over.
    space_bar_blocked_ = space_bar_blocked_ || holds(Holder::SpaceBar);
    if (tune_began_) tune_stopped_ = true;
    holders_.clear();
    keying_began_.reset();
    tune_began_.reset();
    if (why == StopReason::Timeout || why == StopReason::TuneLimit) ++boxes_open_;
    return stop;
}

void TransmitKeeper::box_closed() { boxes_open_ = std::max(0, boxes_open_ - 1); }

bool TransmitKeeper::keying() const {
    return std::ranges::any_of(holders_, [](const auto& holder) { return holder.first != Holder::Tune; });
}

// CW keys through the radio's break-in, not with TX ON.
bool TransmitKeeper::keyed() const {
    return std::ranges::any_of(holders_, [](const auto& holder) {
        return holder.first != Holder::Tune && holder.first != Holder::Cw;
    });
}

bool TransmitKeeper::transmitting() const { return !holders_.empty() || radio_transmitting_; }

bool TransmitKeeper::radio_transmits() const { return radio_transmitting_; }

bool TransmitKeeper::may_key() const { return boxes_open_ == 0; }

bool TransmitKeeper::may_hold(Holder who) const {
    // A tune is held from the radio's reports alone: a tune the radio refused holds nothing.
    return who != Holder::Tune && may_key() && !(who == Holder::SpaceBar && space_bar_blocked_);
}

bool TransmitKeeper::may_tune() const { return may_key() && !transmitting(); }

std::optional<double> TransmitKeeper::keying_began() const { return keying_began_; }
