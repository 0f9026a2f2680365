// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "civ/frame.hpp"
#include "console/vars.hpp"
#include "rigctl/recent_sets.hpp"

class ShareServer;

inline constexpr std::int64_t MAX_TCP_PORT = 65535;

// The TCP port as typed: a whole number from 1 to 65535.
std::optional<std::int64_t> share_port_number(std::string_view text);

inline constexpr int DEFAULT_SHARE_PORT = 4532;

// Sharing the radio with other programs.
struct SharePanelState {
    BoolVar var_share_on{false};
    TextVar var_share_port{std::to_string(DEFAULT_SHARE_PORT)};
    TextVar var_share_status{""};
    ShareServer* share_server = nullptr;
    RecentSets share_recent;
    int share_lock_mode = 0;  // one for every client, as a program locked it
    std::map<Bytes, double> share_asked_reads;  // each read, when a program last asked for it
    double share_asked_read_at = 0.0;
};
