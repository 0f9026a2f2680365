// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rigsim/sim_radio.hpp"

// What the operator does on the radio itself, one control a line:
//   up              turn the dial one step (1 kHz) up
//   dial HZ         turn the dial until the VFO in use reads HZ
//   mode            step the VFO in use to the next mode
//   ab              the A/B key: the other VFO comes into use
//   band MHZ        a band key, named by the band's lowest whole MHz (1, 3, 7, 10, 14, 18, 21, 24, 28, 50)
//   recall CHANNEL  recall a memory channel onto the VFO in use
//   show CHANNEL    what the radio's screen shows of a channel (1-99, 100 for P1, 101 for P2)
//   preamp 0-2, att 0|20, agc 1-3 (fast, mid, slow), nb 0|1, nblevel 0-255, nr 0|1, nrlevel 0-255,
//   anf 0|1, mn 0|1, rfgain 0-255, rit 0|1, dtx 0|1, offset -9999..9999 (Hz), tuner 0|1
//                   the receiver's keys and knobs and the tuner's switch
//   keyspeed 0-255, pitch 0-255, bkin 0-2 (off, semi, full)
//                   the keyer's knobs; its display shows what it sends ("CW SEND CQ", "CW SENT", "CW STOP")
//   tune            the TUNE key: the tuner tunes, transmitting for a moment
//   scope on|off    the scope on the radio's own screen
struct FrontPanelAction {
    Bytes broadcast;  // what the radio sends unasked, with transceive on
    std::string log;  // "DIAL 14075000", "MODE AM", "AB 7074000", "SCOPE ON", ...: the control and its effect
};

// Nothing for a line that names no control or a control the radio cannot do (an empty memory channel).
std::optional<FrontPanelAction> operate_front_panel(SimRadio& radio, std::string_view line);

inline constexpr const char* FRONT_PANEL_USAGE =
    "controls on standard input: up | dial HZ | mode | ab | band MHZ | recall CHANNEL | show CHANNEL | "
    "preamp N | att N |"
    " agc N | nb N | nblevel N | nr N | nrlevel N | anf N | mn N | rfgain N | rit N | dtx N | offset HZ |"
    " tuner N | keyspeed N | pitch N | bkin N | tune | scope on|off | deaf\n";
