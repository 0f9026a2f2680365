// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The raw S-meter value that reads exactly S9; the raw scale ends at 255.
inline constexpr int SMETER_S9_THRESHOLD = 128;

// Shown for a value that is not known: U+2014 em dash, UTF-8.
inline constexpr std::string_view UNKNOWN_TEXT = "\xE2\x80\x94";

// The step labels of the target frequency arrows, in combo box order.
inline constexpr std::array<std::string_view, 3> TARGET_STEP_LABELS{"Fine", "Finer", "Very Fine"};

// Megahertz with exactly six decimals, a minus sign when negative: 14200000 gives "14.200000".
std::string fmt_mhz(std::int64_t hz);
// The same for hertz with a fraction: hz / 1e6 in double precision, rounded to six decimals.
std::string fmt_mhz(double hz);
// fmt_mhz and " MHz".
std::string fmt_freq(std::int64_t hz);

// mhz * 1e6 rounded half to even; no value when that is not finite or beyond std::int64_t.
std::optional<std::int64_t> mhz_to_hz(double mhz);
// read_decimal, then mhz_to_hz. Zero and negative values pass; no upper bound beyond std::int64_t.
std::optional<std::int64_t> mhz_text_to_hz(std::string_view text);

// Clamped to 0..255: "S0".."S9" up to SMETER_S9_THRESHOLD, then "S9+0".."S9+60".
std::string smeter_to_s_units(int raw);

// Percent, clamped to 0..100, to a raw level 0..255.
int pct_to_0_255(int pct);
// Raw level, clamped to 0..255, to percent digits; UNKNOWN_TEXT when unknown.
std::string level_0_255_to_pct_str(std::optional<int> raw);

// "Fine" 1000, "Finer" 100, any other label 10; white space at the ends and letter case are ignored.
std::int64_t target_freq_step_hz(std::string_view label);
