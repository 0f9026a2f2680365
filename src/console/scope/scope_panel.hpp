// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/scope/scope_style.hpp"
#include "console/vars.hpp"

class QGroupBox;

// The spectrum scope's toggle, height and the waterfall's look.
struct ScopePanelState {
    BoolVar var_scope_on{false};
    int var_scope_height = DEFAULT_SCOPE_HEIGHT;
    TextVar var_scope_contrast{"Auto"};
    TextVar var_scope_colours{"Viridis"};
    QGroupBox* scope_panel = nullptr;
};
