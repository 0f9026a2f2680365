// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "console/vars.hpp"

class QListWidget;
class RadioMemoriesWindow;

// The Memories panel.
struct MemoriesPanelState {
    TextVar var_mem_slot{"1"};
    TextVar var_mem_name{""};
    TextVar var_mem_band{"20m"};
    TextVar var_mem_freq_mhz{"14.200000"};
    TextVar var_mem_mode{"USB"};
    TextVar var_mem_filter{"FIL1"};
    QListWidget* mem_list = nullptr;
    RadioMemoriesWindow* radio_memories = nullptr;
    std::optional<std::string> _band_key_pending;  // the band whose newest register a band key awaits
};
