// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/names.hpp"

#include <map>

#include "bandplan/band_plan.hpp"
#include "bandplan/text_input.hpp"
#include "civ/modes.hpp"
#include "console/style.hpp"

namespace {
std::vector<std::string_view> names_of(const std::map<std::uint8_t, std::string>& table) {
    std::vector<std::string_view> names;
    for (const auto& [code, name] : table) names.push_back(name);
    return names;
}
}  // namespace

std::vector<std::string_view> band_names() {
    std::vector<std::string_view> names;
    for (const auto& preset : BAND_PRESETS_HZ) names.push_back(preset.band);
    return names;
}

std::vector<std::string_view> mode_names() { return names_of(MODE_MAP); }

std::vector<std::string_view> filter_names() { return names_of(FILTER_MAP); }

std::vector<std::string_view> slot_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int n = 1; n <= MEM_SLOT_COUNT; ++n) out.push_back(std::to_string(n));
        return out;
    }();
    return {names.begin(), names.end()};
}

std::string upper_trimmed(std::string_view text) { return ascii_upper(trim_white_space(text)); }

std::string mode_with_data(std::string_view mode, bool data) {
    return std::string(mode) + (data ? DATA_MODE_SUFFIX : "");
}
