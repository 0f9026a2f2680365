// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr std::int64_t MAX_TCP_PORT = 65535;

// The TCP port as typed: a whole number from 1 to 65535.
std::optional<std::int64_t> share_port_number(std::string_view text);
