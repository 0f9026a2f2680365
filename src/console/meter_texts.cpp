// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/meter_texts.hpp"

#include <cmath>
#include <cstdio>

#include "rigctl/calibration.hpp"

namespace {
std::string formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
}  // namespace

std::string power_meter_text(int raw_0_255) {
    return formatted("%.0f W", level_value(Level::rfpower_meter_watts, raw_0_255));
}

std::string swr_meter_text(int raw_0_255) { return formatted("%.1f:1", level_value(Level::swr, raw_0_255)); }

std::string alc_meter_text(int raw_0_255) {
    return formatted("%.0f %%", 100.0 * level_value(Level::alc, raw_0_255));
}
