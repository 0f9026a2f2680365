// SPDX-License-Identifier: GPL-3.0-or-later
#include "bandplan/scales.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "bandplan/rounding.hpp"
#include "bandplan/text_input.hpp"

namespace {

constexpr std::int64_t HZ_PER_MHZ = 1000000;
constexpr int RAW_MAX = 255;
// Every double in [-2^63, 2^63) converts to std::int64_t; 2^63 itself is exact.
constexpr double INT64_BOUND = 9223372036854775808.0;

int rounded(double x) { return static_cast<int>(round_half_even(x)); }

}  // namespace

std::string fmt_mhz(std::int64_t hz) {
    // Integer digits stay exact at any size; unsigned so that the most negative value has a magnitude.
    const auto magnitude = hz < 0 ? 0 - static_cast<std::uint64_t>(hz) : static_cast<std::uint64_t>(hz);
    std::string fraction = std::to_string(magnitude % HZ_PER_MHZ);
    fraction.insert(0, 6 - fraction.size(), '0');
    return (hz < 0 ? "-" : "") + std::to_string(magnitude / HZ_PER_MHZ) + "." + fraction;
}

std::string fmt_mhz(double hz) {
    std::array<char, 400> text{};  // a finite double has at most 309 digits before the point
    const auto result = std::to_chars(text.data(), text.data() + text.size(),
                                      hz / static_cast<double>(HZ_PER_MHZ), std::chars_format::fixed, 6);
    return std::string(text.data(), result.ptr);
}

std::string fmt_freq(std::int64_t hz) { return fmt_mhz(hz) + " MHz"; }

std::optional<std::int64_t> mhz_to_hz(double mhz) {
    const double hz = round_half_even(mhz * static_cast<double>(HZ_PER_MHZ));
    if (!std::isfinite(hz) || hz < -INT64_BOUND || hz >= INT64_BOUND) return std::nullopt;
    return static_cast<std::int64_t>(hz);
}

std::optional<std::int64_t> mhz_text_to_hz(std::string_view text) {
    const auto mhz = read_decimal(text);
    if (!mhz) return std::nullopt;
    return mhz_to_hz(*mhz);
}

std::string smeter_to_s_units(int raw) {
    const int v = std::clamp(raw, 0, RAW_MAX);
    if (v <= SMETER_S9_THRESHOLD) {
        return "S" + std::to_string(rounded(static_cast<double>(v) / SMETER_S9_THRESHOLD * 9.0));
    }
    const double over_s9 = static_cast<double>(v - SMETER_S9_THRESHOLD) / (RAW_MAX - SMETER_S9_THRESHOLD);
    return "S9+" + std::to_string(rounded(over_s9 * 60.0));
}

int pct_to_0_255(int pct) { return rounded(std::clamp(pct, 0, 100) / 100.0 * RAW_MAX); }

std::string level_0_255_to_pct_str(std::optional<int> raw) {
    if (!raw) return std::string(UNKNOWN_TEXT);
    return std::to_string(rounded(std::clamp(*raw, 0, RAW_MAX) / static_cast<double>(RAW_MAX) * 100.0));
}

std::int64_t target_freq_step_hz(std::string_view label) {
    const std::string key = ascii_lower(trim_white_space(label));
    if (key == "fine") return 1000;
    if (key == "finer") return 100;
    return 10;
}
