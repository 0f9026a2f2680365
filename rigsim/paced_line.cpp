// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigsim/paced_line.hpp"

#include <algorithm>
#include <cmath>

void PacedLine::queue(std::deque<Bytes>& to, Bytes bytes) {
    if (bytes.empty()) return;
    waiting_bytes_ += bytes.size();
    to.push_back(std::move(bytes));
}

double PacedLine::credit_at(Clock::time_point now) const {
    if (!credited_at_) return credit_;
    const double earned = std::chrono::duration<double>(now - *credited_at_).count() * BYTES_PER_SECOND;
    return std::min(BURST_BYTES, credit_ + earned);
}

Bytes PacedLine::take(Clock::time_point now) {
    credit_ = credit_at(now);
    credited_at_ = now;
    Bytes out;
    while (credit_ >= 1 && waiting_bytes_ > 0) {
        if (sent_ == current_.size()) {
            auto& from = answers_.empty() ? stream_ : answers_;
            current_ = std::move(from.front());
            from.pop_front();
            sent_ = 0;
        }
        const auto count = std::min(current_.size() - sent_, static_cast<std::size_t>(credit_));
        out.insert(out.end(), current_.begin() + static_cast<std::ptrdiff_t>(sent_),
                   current_.begin() + static_cast<std::ptrdiff_t>(sent_ + count));
        sent_ += count;
        waiting_bytes_ -= count;
        credit_ -= static_cast<double>(count);
    }
    return out;
}

std::optional<std::chrono::milliseconds> PacedLine::next_take(Clock::time_point now) const {
    if (waiting_bytes_ == 0) return std::nullopt;
    const double wanted = std::min(BURST_BYTES, static_cast<double>(waiting_bytes_));
    const double missing = std::max(0.0, wanted - credit_at(now));
    return std::chrono::milliseconds(static_cast<long>(std::ceil(missing / BYTES_PER_SECOND * 1000)));
}
