// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/vars.hpp"

// The TX timeout panel; the keeper holds the rest of transmit control.
struct TransmitControlState {
    BoolVar var_tx_timeout_enabled{true};
    TextVar var_tx_timeout_sec{"120"};
};
