// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/vars.hpp"

class QLineEdit;
class QComboBox;

// The target tuning panel: band, frequency, step, mode and filter as typed.
struct TuningPanelState {
    TextVar var_set_band{"20m"};
    TextVar var_target_freq_mhz{"14.200000"};
    TextVar var_target_freq_step_mhz{"Finer"};
    TextVar var_set_mode{"USB"};
    TextVar var_set_filter{"FIL1"};
    bool _target_freq_manual_hold = false;
    QLineEdit* entry_target_freq = nullptr;
    QComboBox* cmb_set_filter = nullptr;
};
