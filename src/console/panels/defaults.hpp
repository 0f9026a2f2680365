// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Saved values that no widget shows.
struct SavedValuesState {
    int var_target_comp = 0;
    bool var_comp_on = false;
    int var_target_monitor_level = 64;
};
