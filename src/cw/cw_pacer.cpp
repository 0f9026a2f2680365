// SPDX-License-Identifier: GPL-3.0-or-later
#include "cw/cw_pacer.hpp"

#include <algorithm>

#include "cw/cw_text.hpp"

CwPacer::CwPacer(Clock clock) : clock_(std::move(clock)) {}

void CwPacer::add(std::string_view text) {
    for (auto& frame : cw_frames(text)) waiting_.push_back(std::move(frame));
}

void CwPacer::set_wpm(int wpm) { wpm_ = wpm; }

std::vector<std::string> CwPacer::take_due() {
    const double now = clock_();
    std::vector<std::string> due;
    while (!waiting_.empty() && radio_done_at_ - now <= LEAD_SEC) {
        const double starts = std::max(now, radio_done_at_);
        radio_done_at_ = starts + cw_seconds(waiting_.front(), wpm_);
        due.push_back(std::move(waiting_.front()));
        waiting_.pop_front();
    }
    return due;
}

std::optional<double> CwPacer::next_change() const {
    if (!waiting_.empty()) return radio_done_at_ - LEAD_SEC;
    if (clock_() < radio_done_at_) return radio_done_at_;
    return std::nullopt;
}

bool CwPacer::sending() const { return !waiting_.empty() || clock_() < radio_done_at_; }

std::size_t CwPacer::waiting_chars() const {
    std::size_t chars = 0;
    for (const auto& frame : waiting_) chars += frame.size();
    return chars;
}

void CwPacer::stop() {
    waiting_.clear();
    radio_done_at_ = 0.0;
}
