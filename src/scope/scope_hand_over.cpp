// SPDX-License-Identifier: GPL-3.0-or-later
#include "scope/scope_hand_over.hpp"

#include <utility>

void ScopeHandOver::publish(const Sweep& sweep, Clock::time_point read_at) {
    std::lock_guard lock(mutex_);
    const bool was_waiting = waiting_.has_value();
    waiting_ = Delivery{sweep, read_at, ++published_};
    // Called under the lock, so set_wake cannot clear it midway; it only posts an event.
    if (!was_waiting && wake_) wake_();
}

void ScopeHandOver::add_dropped(std::uint64_t count) {
    std::lock_guard lock(mutex_);
    dropped_ += count;
}

void ScopeHandOver::report(const ScopeSettings& settings) {
    std::lock_guard lock(mutex_);
    ScopeSettings& held = settings_.settings;
    if (settings.mode) held.mode = settings.mode;
    if (settings.half_span_hz) held.half_span_hz = settings.half_span_hz;
    if (settings.ref_level_half_db) held.ref_level_half_db = settings.ref_level_half_db;
    if (settings.speed) held.speed = settings.speed;
    ++settings_.reports;
}

void ScopeHandOver::refused(Bytes scope_frame) {
    std::lock_guard lock(mutex_);
    if (refused_.size() < MAX_REFUSED) refused_.push_back(std::move(scope_frame));
}

void ScopeHandOver::set_wake(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

std::optional<ScopeHandOver::Delivery> ScopeHandOver::take_sweep() {
    std::lock_guard lock(mutex_);
    return std::exchange(waiting_, std::nullopt);
}

std::uint64_t ScopeHandOver::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

ScopeHandOver::Reported ScopeHandOver::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

std::vector<Bytes> ScopeHandOver::take_refused() {
    std::lock_guard lock(mutex_);
    return std::exchange(refused_, {});
}
