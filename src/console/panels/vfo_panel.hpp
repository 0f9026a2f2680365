// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/vars.hpp"

class QPushButton;

// VFO control, split and XFC.
struct VfoPanelState {
    QPushButton* btn_vfo_a = nullptr;
    QPushButton* btn_vfo_b = nullptr;
    TextVar var_split{"Unknown"};
    TextVar var_xfc{"OFF"};
    TextVar var_tx_offset_hz{"1000"};
};
