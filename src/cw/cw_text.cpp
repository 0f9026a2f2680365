// SPDX-License-Identifier: GPL-3.0-or-later
#include "cw/cw_text.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace {
constexpr std::pair<char, std::string_view> CODE[] = {
    {'A', ".-"},      {'B', "-..."},   {'C', "-.-."},   {'D', "-.."},    {'E', "."},      {'F', "..-."},
    {'G', "--."},     {'H', "...."},   {'I', ".."},     {'J', ".---"},   {'K', "-.-"},    {'L', ".-.."},
    {'M', "--"},      {'N', "-."},     {'O', "---"},    {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},
    {'S', "..."},     {'T', "-"},      {'U', "..-"},    {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},
    {'Y', "-.--"},    {'Z', "--.."},   {'0', "-----"},  {'1', ".----"},  {'2', "..---"},  {'3', "...--"},
    {'4', "....-"},   {'5', "....."},  {'6', "-...."},  {'7', "--..."},  {'8', "---.."},  {'9', "----."},
    {'/', "-..-."},   {'?', "..--.."}, {'.', ".-.-.-"}, {'-', "-....-"}, {',', "--..--"}, {':', "---..."},
    {'\'', ".----."}, {'(', "-.--."},  {')', "-.--.-"}, {'=', "-...-"},  {'+', ".-.-."},  {'"', ".-..-."},
    {'@', ".--.-."},
};
constexpr char BLANK = ' ';
constexpr int WORD_GAP_UNITS = 7;
constexpr int CHARACTER_GAP_UNITS = 3;
constexpr int ELEMENT_GAP_UNITS = 1;
constexpr double PARIS_UNITS_PER_WORD = 50.0;

std::string_view code_of(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto at = std::ranges::find(CODE, upper, &std::pair<char, std::string_view>::first);
    return at == std::end(CODE) ? std::string_view{} : at->second;
}

int character_units(std::string_view code) {
    int units = static_cast<int>(code.size()) - 1;  // the gaps between its elements
    for (const char element : code) units += element == '-' ? 3 : 1;
    return units;
}

// Where a frame starting at `from` may end: after its last blank in reach, else at the limit moved back
// so that no prosign is cut.
std::size_t frame_end(std::string_view text, std::size_t from) {
    const std::size_t limit = from + CW_FRAME_MAX_CHARS;
    if (limit >= text.size()) return text.size();
    const std::size_t blank = text.rfind(BLANK, limit - 1);
    if (blank != std::string_view::npos && blank >= from) return blank + 1;
    if (text[limit - 1] == CW_PROSIGN) return limit - 1;
    if (text[limit - 2] == CW_PROSIGN) return limit - 2;
    return limit;
}

int linear(int value, int from_lo, int from_hi, int to_lo, int to_hi) {
    const int clamped = std::clamp(value, from_lo, from_hi);
    return to_lo + static_cast<int>(std::lround(static_cast<double>(clamped - from_lo) * (to_hi - to_lo) /
                                                (from_hi - from_lo)));
}
}  // namespace

bool cw_sendable(char c) { return c == BLANK || c == CW_PROSIGN || !code_of(c).empty(); }

std::vector<std::string> cw_unsendable(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        // A UTF-8 lead byte and its continuation bytes are one character.
        if (static_cast<unsigned char>(text[at]) >= 0xC0) {
            while (at + length < text.size() &&
                   (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
                ++length;
        }
        const std::string character(text.substr(at, length));
        if ((length > 1 || !cw_sendable(text[at])) && std::ranges::find(found, character) == found.end())
            found.push_back(character);
        at += length;
    }
    return found;
}

std::vector<std::string> cw_frames(std::string_view text) {
    std::vector<std::string> frames;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = frame_end(text, at);
        frames.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return frames;
}

int cw_units(std::string_view text) {
    int units = 0;
    bool after_character = false;  // the last thing keyed was a character, not a blank
    bool joined = false;           // the next character belongs to the prosign before it
    int prosign_left = 0;
    for (const char c : text) {
        if (c == CW_PROSIGN) {
            prosign_left = 2;
            continue;
        }
        if (c == BLANK) {
            units += WORD_GAP_UNITS;
            after_character = false;
            prosign_left = 0;
            continue;
        }
        const std::string_view code = code_of(c);
        if (code.empty()) continue;
        if (after_character) units += joined ? ELEMENT_GAP_UNITS : CHARACTER_GAP_UNITS;
        units += character_units(code);
        after_character = true;
        joined = prosign_left == 2;  // the first of the two joins the second to it
        if (prosign_left > 0) --prosign_left;
    }
    return units;
}

double cw_seconds(std::string_view text, int wpm) {
    const int speed = std::clamp(wpm, CW_WPM_MIN, CW_WPM_MAX);
    return cw_units(text) * 60.0 / (PARIS_UNITS_PER_WORD * speed);
}

std::string cw_expand_macro(std::string_view text, std::string_view my_call) {
    std::string expanded;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t field = text.find(MY_CALL_FIELD, at);
        expanded.append(text.substr(at, field - at));
        if (field == std::string_view::npos) break;
        expanded.append(my_call);
        at = field + MY_CALL_FIELD.size();
    }
    return expanded;
}

int cw_wpm_to_0_255(int wpm) { return linear(wpm, CW_WPM_MIN, CW_WPM_MAX, 0, 255); }
int cw_0_255_to_wpm(int raw) { return linear(raw, 0, 255, CW_WPM_MIN, CW_WPM_MAX); }
int cw_pitch_hz_to_0_255(int hz) { return linear(hz, CW_PITCH_MIN_HZ, CW_PITCH_MAX_HZ, 0, 255); }
int cw_0_255_to_pitch_hz(int raw) { return linear(raw, 0, 255, CW_PITCH_MIN_HZ, CW_PITCH_MAX_HZ); }
