// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "link/rig_state.hpp"

// Applies one accepted frame's payload (command byte first) to the record; true when any field changed.
bool apply_civ_reply(RigState& state, std::span<const std::uint8_t> payload);
