// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The radio's command and sub-command bytes, each named once: the console's frames, its polls, the
// reply rules and the simulated radio all say them by these names.

inline constexpr std::uint8_t CMD_BROADCAST_FREQ = 0x00;  // sent unasked (transceive)
inline constexpr std::uint8_t CMD_BROADCAST_MODE = 0x01;
inline constexpr std::uint8_t CMD_READ_FREQ = 0x03;
inline constexpr std::uint8_t CMD_READ_MODE = 0x04;
inline constexpr std::uint8_t CMD_SET_FREQ = 0x05;
inline constexpr std::uint8_t CMD_SET_MODE = 0x06;
inline constexpr std::uint8_t CMD_VFO = 0x07;
inline constexpr std::uint8_t CMD_SPLIT = 0x0F;
inline constexpr std::uint8_t CMD_ATTENUATOR = 0x11;  // the attenuation in dB as one BCD byte
inline constexpr std::uint8_t CMD_LEVEL = 0x14;
inline constexpr std::uint8_t CMD_METER = 0x15;
inline constexpr std::uint8_t CMD_FUNCTION = 0x16;
inline constexpr std::uint8_t CMD_SEND_CW = 0x17;  // up to 30 characters of text to the keyer
inline constexpr std::uint8_t CMD_POWER = 0x18;
inline constexpr std::uint8_t CMD_EXTENDED = 0x1A;  // memory channels, band stacks, settings, data mode
inline constexpr std::uint8_t CMD_TX_SWITCHES = 0x1C;
inline constexpr std::uint8_t CMD_RIT = 0x21;
inline constexpr std::uint8_t CMD_VFO_FREQ = 0x25;  // 00 the selected VFO, 01 the other
inline constexpr std::uint8_t CMD_VFO_MODE = 0x26;
inline constexpr std::uint8_t VFO_SELECTED = 0x00;
inline constexpr std::uint8_t VFO_UNSELECTED = 0x01;
// Operations of CMD_VFO beside selecting A (00) or B (01).
inline constexpr std::uint8_t VFO_EXCHANGE = 0xB0;
inline constexpr std::uint8_t VFO_EQUALIZE = 0xA0;

// Answers: done, refused.
inline constexpr std::uint8_t ANSWER_OK = 0xFB;
inline constexpr std::uint8_t ANSWER_NG = 0xFA;

// Sub-commands of CMD_LEVEL.
inline constexpr std::uint8_t LEVEL_AF_GAIN = 0x01;
inline constexpr std::uint8_t LEVEL_RF_GAIN = 0x02;
inline constexpr std::uint8_t LEVEL_NR = 0x06;
inline constexpr std::uint8_t LEVEL_CW_PITCH = 0x09;
inline constexpr std::uint8_t LEVEL_RF_POWER = 0x0A;
inline constexpr std::uint8_t LEVEL_MIC_GAIN = 0x0B;
inline constexpr std::uint8_t LEVEL_KEY_SPEED = 0x0C;
inline constexpr std::uint8_t LEVEL_COMP = 0x0E;
inline constexpr std::uint8_t LEVEL_BREAK_IN_DELAY = 0x0F;
inline constexpr std::uint8_t LEVEL_NB = 0x12;
inline constexpr std::uint8_t LEVEL_MONITOR = 0x15;
inline constexpr std::uint8_t LEVEL_SQUELCH = 0x03;
inline constexpr std::uint8_t LEVEL_VOX_GAIN = 0x16;
inline constexpr std::uint8_t LEVEL_ANTI_VOX = 0x17;

// Sub-commands of CMD_METER.
inline constexpr std::uint8_t METER_SMETER = 0x02;
inline constexpr std::uint8_t METER_PO = 0x11;
inline constexpr std::uint8_t METER_SWR = 0x12;
inline constexpr std::uint8_t METER_ALC = 0x13;

// Sub-commands of CMD_FUNCTION, the function switches and choices.
inline constexpr std::uint8_t FUNC_PREAMP = 0x02;  // 00 off, 01 P.AMP1, 02 P.AMP2
inline constexpr std::uint8_t FUNC_AGC = 0x12;     // 01 fast, 02 mid, 03 slow
inline constexpr std::uint8_t FUNC_NB = 0x22;
inline constexpr std::uint8_t FUNC_NR = 0x40;
inline constexpr std::uint8_t FUNC_AUTO_NOTCH = 0x41;
inline constexpr std::uint8_t FUNC_COMP = 0x44;
inline constexpr std::uint8_t FUNC_BREAK_IN = 0x47;  // 00 off, 01 semi, 02 full
inline constexpr std::uint8_t FUNC_MANUAL_NOTCH = 0x48;
inline constexpr std::uint8_t FUNC_REPEATER_TONE = 0x42;
inline constexpr std::uint8_t FUNC_TONE_SQUELCH = 0x43;
inline constexpr std::uint8_t FUNC_MONITOR = 0x45;
inline constexpr std::uint8_t FUNC_VOX = 0x46;
inline constexpr std::uint8_t FUNC_DIAL_LOCK = 0x50;

// Sub-commands of CMD_EXTENDED.
inline constexpr std::uint8_t MEMORY_CHANNEL = 0x00;
inline constexpr std::uint8_t BAND_STACK = 0x01;
inline constexpr std::uint8_t EXT_SETTING = 0x05;    // a setting by its number
inline constexpr std::uint8_t EXT_DATA_MODE = 0x06;  // 00 00 off, or 01 (D1) and the filter

// Sub-commands of CMD_TX_SWITCHES.
inline constexpr std::uint8_t TX_SWITCH_TX = 0x00;
inline constexpr std::uint8_t TX_SWITCH_TUNER = 0x01;  // 00 off, 01 on, 02 tuning (or start tuning)
inline constexpr std::uint8_t TX_SWITCH_XFC = 0x02;
inline constexpr std::uint8_t TUNER_TUNING = 0x02;

// Sub-commands of CMD_RIT.
inline constexpr std::uint8_t RIT_OFFSET = 0x00;  // one offset serves RIT and ΔTX
inline constexpr std::uint8_t RIT_ON = 0x01;
inline constexpr std::uint8_t DELTA_TX_ON = 0x02;

// The one data byte of CMD_SEND_CW that stops sending at once.
inline constexpr std::uint8_t CW_STOP = 0xFF;

// Sub-commands of CMD_POWER.
inline constexpr std::uint8_t POWER_SWITCH_OFF = 0x00;
inline constexpr std::uint8_t POWER_SWITCH_ON = 0x01;  // after the wake-up run of FE bytes

// The scope's command and its sub-commands.
inline constexpr std::uint8_t SCOPE_CMD = 0x27;
inline constexpr std::uint8_t SCOPE_WAVEFORM = 0x00;
inline constexpr std::uint8_t SCOPE_DISPLAY = 0x10;
inline constexpr std::uint8_t SCOPE_OUTPUT = 0x11;
inline constexpr std::uint8_t SCOPE_MODE = 0x14;
inline constexpr std::uint8_t SCOPE_SPAN = 0x15;
inline constexpr std::uint8_t SCOPE_REF_LEVEL = 0x19;
inline constexpr std::uint8_t SCOPE_SPEED = 0x1A;
inline constexpr std::uint8_t MAIN_SCOPE = 0x00;
