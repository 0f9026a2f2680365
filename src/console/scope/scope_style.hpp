// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The scope's texts, colours and sizes, in one place.

inline constexpr auto SCOPE_TOGGLE_TEXT = "Scope";
inline constexpr auto TITLE_SCOPE = "Spectrum Scope";
inline constexpr auto SPECTRUM_NAME = "Spectrum";
inline constexpr auto WATERFALL_NAME = "Waterfall";
inline constexpr auto SCOPE_GRIP_NAME = "Scope height";
inline constexpr auto SCOPE_MODE_CAPTION = "Scope mode:";
inline constexpr auto SCOPE_SPAN_CAPTION = "Span:";
inline constexpr auto SCOPE_REF_CAPTION = "Ref level:";
inline constexpr auto SCOPE_SPEED_CAPTION = "Speed:";
inline constexpr auto SCOPE_CONTRAST_CAPTION = "Waterfall:";
inline constexpr auto SCOPE_COLOURS_CAPTION = "Colours:";
inline constexpr const char* SCOPE_MODE_NAMES[] = {"Centre", "Fixed", "Scroll-C", "Scroll-F"};  // by code
inline constexpr const char* SCOPE_SPEED_NAMES[] = {"Fast", "Mid", "Slow"};                     // by code
inline constexpr auto REF_LEVEL_SUFFIX = " dB";
inline constexpr double REF_LEVEL_STEP_DB = 0.5;

inline constexpr auto SCOPE_WAITING = "Waiting for the radio's sweeps…";
inline constexpr auto SCOPE_STALE = "No sweeps from the radio";
inline constexpr auto SCOPE_OUT_OF_RANGE = "Out of range";
inline constexpr auto SCOPE_REFUSED =
    "Scope off: the radio refused to send its scope (older firmware, or another radio on this port)";
inline constexpr auto SCOPE_SETTING_REFUSED = "The radio refused that scope setting";
inline std::string scope_dropped_text(unsigned long long dropped) {
    return "Damaged sweeps dropped: " + std::to_string(dropped);
}

// Spoken by a screen reader.
inline constexpr auto SCOPE_SPOKEN_WAITING = "Waiting for the radio's sweeps.";
inline constexpr auto SCOPE_SPOKEN_STALE = "No sweeps from the radio.";
inline constexpr auto SCOPE_SPOKEN_OUT_OF_RANGE = " Out of range.";
inline constexpr auto SCOPE_SPOKEN_NO_SIGNALS = " No signals above the noise.";
inline constexpr auto SCOPE_SPOKEN_SIGNALS = " Strongest signals: ";
inline std::string scope_spoken_centre(const std::string& mhz, const std::string& span) {
    return "Centre " + mhz + " MHz, span " + span + ".";
}
inline std::string scope_spoken_edges(const std::string& low_mhz, const std::string& high_mhz) {
    return "From " + low_mhz + " to " + high_mhz + " MHz.";
}
inline std::string scope_spoken_signal(const std::string& mhz, int db) {
    return mhz + " MHz " + std::to_string(db) + " dB over the noise";
}

// Sizes in pixels.
inline constexpr int DEFAULT_SCOPE_HEIGHT = 300;  // the spectrum and the waterfall together
inline constexpr int MIN_SCOPE_HEIGHT = 120;
inline constexpr int MAX_SCOPE_HEIGHT = 1000;
inline constexpr int SCOPE_GRIP_HEIGHT = 8;
inline constexpr double SPECTRUM_SHARE = 0.5;  // of the height; the waterfall has the rest
inline constexpr int SCOPE_LABEL_POINTS = 8;
inline constexpr int SCOPE_AXIS_STRIP_PX = 18;  // the frequency axis, under the trace
// A window whose content area is taller than this gives the rest of its height to the scope.
inline constexpr int SCOPE_GROWS_ABOVE_VIEWPORT_PX = 820;

// Colours; the amplitudes' own come from the colour map.
inline constexpr auto SPECTRUM_BG = "#15121e";
inline constexpr auto SCOPE_GRID = "#3b3950";
inline constexpr auto SCOPE_LABEL = "#c9c7d6";
inline constexpr auto SCOPE_LABEL_BACKING = "#c015121e";  // #AARRGGBB: the trace shows faintly through
inline constexpr auto SCOPE_AXIS_BG = "#2a2838";
inline constexpr auto SCOPE_AXIS_TEXT = "#f2f1f7";
inline constexpr auto SPECTRUM_TRACE = "#fde725";
inline constexpr auto SPECTRUM_FILL = "#6e21918c";  // #AARRGGBB
inline constexpr auto SELECTED_VFO_MARK = "#ffffff";
inline constexpr auto PASS_BAND_SHADE = "#38ffffff";
inline constexpr auto OTHER_VFO_MARK = "#f4a261";
inline constexpr auto STALE_VEIL = "#a0808080";

// A sweep that is this old greys out.
inline constexpr double SCOPE_STALE_SECONDS = 2.0;
// The screen reader's description changes at most this often.
inline constexpr double SCOPE_DESCRIPTION_SECONDS = 1.0;
inline constexpr std::size_t SPOKEN_SIGNALS = 3;
