// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "rigctl/protocol.hpp"

// The command table's handlers that live outside protocol.cpp, and what they share with it.

// VFOA or VFOB for a token that names one; currVFO, VFO and TX name the one in use or the transmitter's.
enum class VfoToken { a, b, current, unavailable, invalid };
VfoToken vfo_token(std::string_view token);

// A read's answer with labelled values ("Frequency", "14074000"), and an answer code alone.
inline Answer read(std::vector<std::pair<std::string, std::string>> values) {
    return {RIG_OK, std::move(values)};
}
inline Answer error(int code) { return {code, {}}; }

// receiver_commands.cpp: functions (u, U), the RIT and ΔTX offset (j, J, z, Z), VFO operations (G).
Answer get_func(Args a, Station& s);
Answer set_func(Args a, Station& s);
Answer get_rit(Args a, Station& s);
Answer get_xit(Args a, Station& s);
Answer set_rit(Args a, Station& s);  // also set_xit: the radio has one offset
Answer vfo_op(Args a, Station& s);

// vfo_info.cpp: a VFO's or the whole radio's state in one answer.
Answer get_vfo_info(Args a, Station& s);
Answer get_rig_info(Args a, Station& s);

// helper_commands.cpp: what clients ask of the server rather than of the radio.
Answer get_modes(Args a, Station& s);
Answer get_vfo_list(Args a, Station& s);
Answer get_mode_bandwidths(Args a, Station& s);
Answer get_lock_mode(Args a, Station& s);
Answer set_lock_mode(Args a, Station& s);
Answer power2mw(Args a, Station& s);
Answer mw2power(Args a, Station& s);
Answer get_clock(Args a, Station& s);
Answer set_clock(Args a, Station& s);
