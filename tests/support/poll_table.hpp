// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The poll payloads as the radio's command table gives them, in order, written out here rather than
// taken from the code's own table.
inline const std::vector<std::string> FAST_POLLS = {"25 00", "25 01", "26 00", "26 01", "03",    "04",
                                                    "1C 00", "1C 02", "15 02", "15 11", "15 12", "15 13"};
inline const std::vector<std::string> SLOW_POLLS = {
    "14 0A", "14 01", "14 0B", "14 0E", "14 15", "16 44", "0F",    "1A 06", "16 02",
    "11",    "16 12", "16 22", "14 12", "16 40", "14 06", "16 41", "16 48", "14 02",
    "21 00", "21 01", "21 02", "1C 01", "14 0C", "14 09", "16 47", "14 0F"};

// The whole frame from the controller to the radio, in hex.
inline std::string poll_frame_hex(const std::string& payload) { return "FE FE 94 E0 " + payload + " FD"; }

// Whether a frame in hex is one of the polls, fast or slow.
inline bool is_poll_frame_hex(const std::string& frame) {
    for (const auto* polls : {&FAST_POLLS, &SLOW_POLLS}) {
        for (const auto& payload : *polls) {
            if (frame == poll_frame_hex(payload)) return true;
        }
    }
    return false;
}
