// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "civ/frame.hpp"
#include "console/vars.hpp"
#include "rigctl/station.hpp"

class RigMonitorApp;

// The Receiver panel's controls, for its handlers and for a sharing client that reaches them.
enum class ReceiverChoice : int { preamp, att, agc };
enum class ReceiverSwitch : int { nb, nr, auto_notch, manual_notch, rit, delta_tx, tuner };
enum class ReceiverLevel : int { nb, nr, rf_gain };
inline constexpr int RECEIVER_CHOICES = 3;
inline constexpr int RECEIVER_SWITCHES = 7;
inline constexpr int RECEIVER_LEVELS = 3;

// A list of the radio's settings; the data byte of each is its value in BCD (20 dB is 20).
struct ChoiceControl {
    const char* caption;
    std::vector<const char*> names;
    std::vector<int> values;
    Bytes read;
    const char* event;
    std::optional<int> RadioView::*field;
};

// A check box; its data byte is 00 or 01. The tuner has no field: it is on while tuning, too.
struct SwitchControl {
    const char* text;
    const char* event;
    Bytes read;
    std::optional<bool> RadioView::*field;
};

// A level row, entered in percent like the Levels panel's.
struct LevelControl {
    const char* caption;
    const char* title;  // of its box for a bad entry
    const char* event;
    Bytes read;
    TextVar RigMonitorApp::*target;
    TextVar RigMonitorApp::*live;
    std::optional<int> RadioView::*field;
};

// In the order of their enums.
extern const ChoiceControl CHOICES[RECEIVER_CHOICES];
extern const SwitchControl SWITCHES[RECEIVER_SWITCHES];
extern const LevelControl LEVELS[RECEIVER_LEVELS];
extern const Bytes RIT_OFFSET_READ;

const ChoiceControl& of(ReceiverChoice which);
const SwitchControl& of(ReceiverSwitch which);
const LevelControl& of(ReceiverLevel which);
