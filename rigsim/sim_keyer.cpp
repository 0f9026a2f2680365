// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated radio's CW keyer: text over CI-V, sent at the key speed while the radio transmits.
#include <algorithm>
#include <chrono>

#include "civ/keyer.hpp"
#include "civ/modes.hpp"
#include "civ/receiver.hpp"
#include "cw/cw_text.hpp"
#include "rigsim/answer_codes.hpp"
#include "rigsim/sim_radio.hpp"

namespace {
bool cw_mode(std::uint8_t mode) {
    const std::string name = mode_name_for_code(mode);
    return name == "CW" || name == "CW-R";
}
}  // namespace

// 17 <text> sends, 17 FF stops. Like the radio, it keys only in CW or CW-R with break-in on.
Bytes SimRadio::answer_cw(const Bytes& payload) {
    if (payload.size() == 2 && payload[1] == CW_STOP) {
        if (!cw_text_.empty()) end_cw("CW STOP");
        return ACK;
    }
    const std::string text(payload.begin() + 1, payload.end());
    if (text.empty() || text.size() > CW_FRAME_MAX_CHARS || !cw_unsendable(text).empty()) return NAK;
    if (!cw_mode(selected().mode) || state_.break_in == BREAK_IN_OFF || state_.tuner == TUNER_TUNING)
        return NAK;
    const auto now = std::chrono::steady_clock::now();
    const auto length = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(cw_seconds(text, cw_0_255_to_wpm(state_.key_speed))));
    cw_ends_ = (cw_text_.empty() ? now : std::max(now, cw_ends_)) + length;
    cw_text_ += text;
    state_.tx = true;
    if (show_) show_("CW SEND " + text);
    return ACK;
}

void SimRadio::end_cw(const char* shown) {
    cw_text_.clear();
    state_.tx = false;
    if (show_) show_(shown);
}

void SimRadio::finish_cw_when_due() {
    if (!cw_text_.empty() && std::chrono::steady_clock::now() >= cw_ends_) end_cw("CW SENT");
}
