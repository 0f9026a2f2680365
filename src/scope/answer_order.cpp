// SPDX-License-Identifier: GPL-3.0-or-later
#include "scope/answer_order.hpp"

#include <algorithm>

#include "scope/scope_frames.hpp"

namespace {
constexpr std::uint8_t ACK = 0xFB;
constexpr std::uint8_t NAK = 0xFA;

// A reading repeats its request's command byte and sub-command (where the request has one).
bool reads(std::span<const std::uint8_t> answer, const Bytes& request) {
    const std::size_t head = std::min<std::size_t>(request.size(), 2);
    return answer.size() > head &&
           std::equal(request.begin(), request.begin() + static_cast<long>(head), answer.begin());
}
}  // namespace

void AnswerOrder::written(std::span<const std::uint8_t> payload) {
    if (payload.empty()) return;
    if (waiting_.size() == MAX_WAITING) waiting_.pop_front();
    waiting_.emplace_back(payload.begin(), payload.end());
}

std::optional<Bytes> AnswerOrder::refused_scope_frame(std::span<const std::uint8_t> answer) {
    if (answer.empty() || waiting_.empty()) return std::nullopt;
    if (answer.size() == 1 && (answer[0] == ACK || answer[0] == NAK)) {
        Bytes request = std::move(waiting_.front());
        waiting_.pop_front();
        if (answer[0] == NAK && request[0] == SCOPE_CMD) return request;
        return std::nullopt;
    }
    const auto answered =
        std::ranges::find_if(waiting_, [&](const Bytes& request) { return reads(answer, request); });
    if (answered != waiting_.end()) waiting_.erase(waiting_.begin(), answered + 1);
    return std::nullopt;
}
