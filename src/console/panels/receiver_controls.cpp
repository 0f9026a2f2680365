// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/panels/receiver_controls.hpp"

#include "civ/receiver.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/style.hpp"

const ChoiceControl CHOICES[RECEIVER_CHOICES] = {
    {PREAMP_CAPTION,
     {std::begin(PREAMP_CHOICES), std::end(PREAMP_CHOICES)},
     {0, 1, 2},
     {CMD_FUNCTION, FUNC_PREAMP},
     "PREAMP",
     &RadioView::preamp},
    {ATT_CAPTION,
     {std::begin(ATT_CHOICES), std::end(ATT_CHOICES)},
     {0, 20},
     {CMD_ATTENUATOR},
     "ATT",
     &RadioView::att_db},
    {AGC_CAPTION,
     {std::begin(AGC_CHOICES), std::end(AGC_CHOICES)},
     {1, 2, 3},
     {CMD_FUNCTION, FUNC_AGC},
     "AGC",
     &RadioView::agc},
};

const SwitchControl SWITCHES[RECEIVER_SWITCHES] = {
    {NB_TEXT, "NB", {CMD_FUNCTION, FUNC_NB}, &RadioView::nb},
    {NR_TEXT, "NR", {CMD_FUNCTION, FUNC_NR}, &RadioView::nr},
    {AUTO_NOTCH_TEXT, "AUTO_NOTCH", {CMD_FUNCTION, FUNC_AUTO_NOTCH}, &RadioView::auto_notch},
    {MANUAL_NOTCH_TEXT, "MANUAL_NOTCH", {CMD_FUNCTION, FUNC_MANUAL_NOTCH}, &RadioView::manual_notch},
    {RIT_TEXT, "RIT", {CMD_RIT, RIT_ON}, &RadioView::rit},
    {DELTA_TX_TEXT, "DELTA_TX", {CMD_RIT, DELTA_TX_ON}, &RadioView::delta_tx},
    {TUNER_TEXT, "TUNER", {CMD_TX_SWITCHES, TX_SWITCH_TUNER}, nullptr},
};

const LevelControl LEVELS[RECEIVER_LEVELS] = {
    {NB_LEVEL_CAPTION,
     NB_LEVEL_TITLE,
     "NB_LEVEL",
     {CMD_LEVEL, LEVEL_NB},
     &RigMonitorApp::var_target_nb_level,
     &RigMonitorApp::var_live_nb_level,
     &RadioView::nb_level},
    {NR_LEVEL_CAPTION,
     NR_LEVEL_TITLE,
     "NR_LEVEL",
     {CMD_LEVEL, LEVEL_NR},
     &RigMonitorApp::var_target_nr_level,
     &RigMonitorApp::var_live_nr_level,
     &RadioView::nr_level},
    {RF_GAIN_CAPTION,
     RF_GAIN_TITLE,
     "RF_GAIN",
     {CMD_LEVEL, LEVEL_RF_GAIN},
     &RigMonitorApp::var_target_rf_gain,
     &RigMonitorApp::var_live_rf_gain,
     &RadioView::rf_gain},
};

const Bytes RIT_OFFSET_READ{CMD_RIT, RIT_OFFSET};

const ChoiceControl& of(ReceiverChoice which) { return CHOICES[static_cast<int>(which)]; }
const SwitchControl& of(ReceiverSwitch which) { return SWITCHES[static_cast<int>(which)]; }
const LevelControl& of(ReceiverLevel which) { return LEVELS[static_cast<int>(which)]; }
