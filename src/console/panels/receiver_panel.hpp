// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "civ/frame.hpp"
#include "console/style.hpp"
#include "console/vars.hpp"

class QPushButton;
class QComboBox;
class QCheckBox;
class QWidget;

// The Receiver panel: its entries, read-backs and controls.
struct ReceiverPanelState {
    TextVar var_target_nb_level{"50"};
    TextVar var_target_nr_level{"50"};
    TextVar var_target_rf_gain{"100"};
    TextVar var_rit_offset_hz{"0"};
    TextVar var_live_nb_level{std::string(UNKNOWN_TEXT)};
    TextVar var_live_nr_level{std::string(UNKNOWN_TEXT)};
    TextVar var_live_rf_gain{std::string(UNKNOWN_TEXT)};
    TextVar var_live_rit_offset{std::string(UNKNOWN_TEXT)};
    std::vector<QComboBox*> receiver_choices;   // in ReceiverChoice order
    std::vector<QCheckBox*> receiver_switches;  // in ReceiverSwitch order
    QPushButton* btn_tune = nullptr;
    // The widgets of each control the radio may lack, by the read it refuses.
    std::vector<std::pair<Bytes, std::vector<QWidget*>>> receiver_reads;
};
