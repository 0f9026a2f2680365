// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "console/style.hpp"
#include "console/vars.hpp"

class QProgressBar;

// The Levels panel and the TX meters.
struct LevelsPanelState {
    TextVar var_target_volume{"50"};
    TextVar var_target_rf{"50"};
    TextVar var_target_mic{"50"};
    TextVar var_live_vol{std::string(UNKNOWN_TEXT)};
    TextVar var_live_rf{std::string(UNKNOWN_TEXT)};
    TextVar var_live_mic{std::string(UNKNOWN_TEXT)};
    QProgressBar* bar_po = nullptr;
    QProgressBar* bar_swr = nullptr;
    QProgressBar* bar_alc = nullptr;
    TextVar var_po_text{"0"};
    TextVar var_swr_text{"0"};
    TextVar var_alc_text{"0"};
    // The same readings on the radio's scale.
    TextVar var_po_units{"0 W"};
    TextVar var_swr_units{"1.0:1"};
    TextVar var_alc_units{"0 %"};
};
