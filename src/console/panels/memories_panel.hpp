// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/vars.hpp"

class QListWidget;

// The Memories panel.
struct MemoriesPanelState {
    TextVar var_mem_slot{"1"};
    TextVar var_mem_name{""};
    TextVar var_mem_band{"20m"};
    TextVar var_mem_freq_mhz{"14.200000"};
    TextVar var_mem_mode{"USB"};
    TextVar var_mem_filter{"FIL1"};
    QListWidget* mem_list = nullptr;
};
