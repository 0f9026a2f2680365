// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the radio's keyer takes in one send command.
inline constexpr std::size_t CW_FRAME_MAX_CHARS = 30;
// The key speed and the pitch, as the radio's 0..255 settings span them.
inline constexpr int CW_WPM_MIN = 6;
inline constexpr int CW_WPM_MAX = 48;
inline constexpr int CW_PITCH_MIN_HZ = 300;
inline constexpr int CW_PITCH_MAX_HZ = 900;
// Joins the next two characters into one prosign (^AR), sent without the gap between characters.
inline constexpr char CW_PROSIGN = '^';

// 0-9, A-Z, a-z, the blank, / ? . - , : ' ( ) = + " @ and the prosign mark.
bool cw_sendable(char c);
// Each character of the text the radio cannot send, once, in the order they first appear; a character
// of several UTF-8 bytes stays whole.
std::vector<std::string> cw_unsendable(std::string_view text);
// Frames of at most CW_FRAME_MAX_CHARS, cut after a blank where the text has one in reach (the blank
// stays with the word before it, so the word gap is kept), otherwise at the limit but never inside a
// prosign. Concatenated, they are the text.
std::vector<std::string> cw_frames(std::string_view text);
// Length in dot units, by the PARIS standard ("PARIS " is 50): a dot 1, a dash 3, 1 between the
// elements of a character, 3 between characters, 7 for a blank.
int cw_units(std::string_view text);
double cw_seconds(std::string_view text, int wpm);

// The macro's text with each {MYCALL} replaced by the call.
inline constexpr std::string_view MY_CALL_FIELD = "{MYCALL}";
std::string cw_expand_macro(std::string_view text, std::string_view my_call);

// The radio's settings: 0..255 spans 6..48 WPM and 300..900 Hz; out-of-range values are clamped.
int cw_wpm_to_0_255(int wpm);
int cw_0_255_to_wpm(int raw);
int cw_pitch_hz_to_0_255(int hz);
int cw_0_255_to_pitch_hz(int raw);
