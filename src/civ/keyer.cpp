// SPDX-License-Identifier: GPL-3.0-or-later
#include "civ/keyer.hpp"

#include "civ/civ_constants.hpp"

namespace {
constexpr std::size_t COMMAND_AT = 4;  // after FE FE and the two addresses
}

Bytes cw_text_frame(std::string_view text) {
    Bytes payload{CMD_SEND_CW};
    payload.insert(payload.end(), text.begin(), text.end());
    return build_civ(payload);
}

Bytes cw_stop_frame() {
    static constexpr std::uint8_t payload[] = {CMD_SEND_CW, CW_STOP};
    return build_civ(payload);
}

bool is_cw_frame(std::span<const std::uint8_t> frame) {
    return frame.size() > COMMAND_AT + 1 && frame[2] == RADIO_ADDR && frame[COMMAND_AT] == CMD_SEND_CW;
}
