// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/scope/scope_style.hpp"
#include "console/vars.hpp"

class QGroupBox;

// The spectrum scope's toggle and height.
struct ScopePanelState {
    BoolVar var_scope_on{false};
    int var_scope_height = DEFAULT_SCOPE_HEIGHT;
    QGroupBox* scope_panel = nullptr;
};
