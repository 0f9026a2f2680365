// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Receiver panel's controls, for its handlers and for a sharing client that reaches them.
enum class ReceiverChoice : int { preamp, att, agc };
enum class ReceiverSwitch : int { nb, nr, auto_notch, manual_notch, rit, delta_tx, tuner };
enum class ReceiverLevel : int { nb, nr, rf_gain };
