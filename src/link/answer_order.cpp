// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/answer_order.hpp"

#include <algorithm>

#include "civ/command_bytes.hpp"

void AnswerOrder::written(std::span<const std::uint8_t> frame, bool is_read, std::uint64_t ticket) {
    const auto parsed = parse_civ_frame(without_wake_up(frame));
    if (!parsed) return;
    if (waiting_.size() == MAX_WAITING) waiting_.pop_front();
    waiting_.push_back({parsed->payload, is_read, ticket});
}

void AnswerOrder::passed(const Waiting& waiting) {
    answered_through_ = std::max(answered_through_, waiting.ticket);
}

std::optional<AnswerOrder::Answer> AnswerOrder::answered(std::span<const std::uint8_t> payload) {
    if (payload.empty()) return std::nullopt;
    if (payload.size() == 1 && (payload[0] == ANSWER_OK || payload[0] == ANSWER_NG)) {
        if (waiting_.empty()) return std::nullopt;
        const Waiting oldest = std::move(waiting_.front());
        waiting_.pop_front();
        passed(oldest);
        if (!oldest.is_read) return std::nullopt;
        return Answer{oldest.payload, payload[0] == ANSWER_NG};
    }
    const auto asked = std::ranges::find_if(waiting_, [&](const Waiting& w) {
        return payload.size() > w.payload.size() &&
               std::ranges::equal(w.payload, payload.first(w.payload.size()));
    });
    if (asked == waiting_.end()) return std::nullopt;  // unasked, or its frame was given up
    const Waiting found = std::move(*asked);
    std::for_each(waiting_.begin(), asked + 1, [this](const Waiting& w) { passed(w); });
    waiting_.erase(waiting_.begin(), asked + 1);
    if (!found.is_read) return std::nullopt;
    return Answer{found.payload, false};
}
