// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "civ/frame.hpp"

struct PollFrame {
    std::string_view name;
    Bytes frame;
    // Whether another queued frame may go out after this one. Not inside the reads of both VFOs and the
    // current frequency and mode: a set between them would read as an exchange of VFOs.
    bool turn_after = true;
};

struct PollFrames {
    std::vector<PollFrame> fast;  // every POLL_SEC_FAST
    std::vector<PollFrame> slow;  // every POLL_SEC_SLOW
};

PollFrames build_poll_frames();
