// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "console/style.hpp"
#include "console/vars.hpp"

class QLabel;
class QProgressBar;
class QPushButton;
class QHBoxLayout;

// The Live panel: what the radio reports, the S-meter and its average, the TX indicator.
struct LivePanelState {
    std::string live_vfo_view = "selected";
    TextVar var_live_vfo_label{VIEW_SELECTED_LABEL};
    TextVar var_live_vfo_freq{std::string(UNKNOWN_TEXT)};
    TextVar var_live_vfo_mode{std::string(UNKNOWN_TEXT)};
    TextVar var_live_vfo_band{std::string(UNKNOWN_TEXT)};
    int var_smeter = 0;
    TextVar var_smeter_text{"S0"};
    TextVar var_smeter_avg_text{SMETER_AVG_PREFIX + std::string(UNKNOWN_TEXT)};
    std::deque<std::pair<double, int>> _smeter_samples;  // (time, value), oldest first
    QLabel* tx_label = nullptr;
    QProgressBar* smeter_bar_blue = nullptr;
    QProgressBar* smeter_bar_red = nullptr;
    QPushButton* btn_power_off = nullptr;
    QPushButton* btn_power_on = nullptr;
    bool _switched_off = false;             // by Power Off, until Power On
    std::optional<double> _last_answer_at;  // console clock
    std::optional<bool> _shown_live;
    QPushButton* btn_live_selected = nullptr;
    QPushButton* btn_live_unselected = nullptr;
    QPushButton* btn_set_defaults = nullptr;
    QLabel* com_port_caption = nullptr;
    QHBoxLayout* com_port_slot = nullptr;  // where the COM port picker sits
};
