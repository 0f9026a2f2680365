// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/rig_state.hpp"

// Copies every known field of a snapshot into the mirror; tx is copied even when unknown, so a
// status snapshot makes the transmit state unknown.
void merge_snapshot(RigState& mirror, const RigState& snapshot);
