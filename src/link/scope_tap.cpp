// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/scope_tap.hpp"

#include "scope/scope_frames.hpp"

bool ScopeTap::take_sweep_frame(std::span<const std::uint8_t> payload,
                                std::chrono::steady_clock::time_point read_at) {
    if (!is_waveform_payload(payload)) return false;
    const auto sweep = assembler_.add(payload);
    const auto shown = sweep ? guard_.pass(*sweep) : std::nullopt;
    if (shown && hand_over_.wanted()) hand_over_.publish(*shown, read_at);
    const std::uint64_t dropped = assembler_.dropped() + guard_.dropped();
    if (dropped != dropped_reported_) hand_over_.add_dropped(dropped - dropped_reported_);
    dropped_reported_ = dropped;
    return true;
}

bool ScopeTap::take_reading(std::span<const std::uint8_t> payload) {
    if (payload.empty() || payload[0] != SCOPE_CMD) return false;
    ScopeSettings reported;
    if (apply_scope_setting(reported, payload)) hand_over_.report(reported);
    return true;
}

bool ScopeTap::take_answer(const AnswerOrder::Answer& answer) {
    if (answer.read[0] != SCOPE_CMD) return false;
    if (answer.refused) hand_over_.refused(answer.read);
    return true;
}

const std::vector<PollFrame>& ScopeTap::slow_polls(const std::vector<PollFrame>& slow) {
    if (!hand_over_.wanted()) return slow;
    if (slow_with_settings_.empty()) {
        slow_with_settings_ = slow;
        for (Bytes& read : scope_setting_reads())
            slow_with_settings_.push_back({"read_scope_setting", std::move(read)});
    }
    return slow_with_settings_;
}
