// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/rig_state.hpp"
#include "rigctl/station.hpp"

// The mirror as the sharing protocol and the window's held sets read it.
RadioView radio_view(const RigState& state);
