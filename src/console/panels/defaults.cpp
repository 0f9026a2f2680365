// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <span>

#include "bandplan/band_plan.hpp"
#include "bandplan/text_input.hpp"
#include "civ/modes.hpp"
#include "console/names.hpp"
#include "console/panels/com_port_picker.hpp"
#include "console/panels/share_panel.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/scope/scope_style.hpp"
#include "console/whole_number.hpp"
#include "store/event_log.hpp"
#include "store/store_error.hpp"

namespace {
constexpr std::string_view LIVE_VIEWS[] = {"selected", "unselected"};

bool listed(const std::string& value, std::span<const std::string_view> choices) {
    return std::ranges::find(choices, value) != choices.end();
}

std::string one_of(std::string value, std::span<const std::string_view> choices, std::string_view fallback) {
    return listed(value, choices) ? value : std::string(fallback);
}

std::string limited(std::int64_t value, std::int64_t low, std::int64_t high) {
    return std::to_string(std::clamp(value, low, high));
}
}  // namespace

void RigMonitorApp::apply_saved_values() {
    const Defaults& d = defaults;
    const auto mode = [&](const char* key) {
        const std::string text = ascii_upper(d.d_str(key, "USB"));
        return MODE_NAME_TO_CODE.contains(text) ? text : "USB";
    };
    const auto filter = [&](const char* key) {
        const std::string text = ascii_upper(d.d_str(key, "FIL1"));
        return FILTER_NAME_TO_CODE.contains(text) ? text : "FIL1";
    };
    var_com_port = one_of(ascii_upper(d.d_str("com_port", DEFAULT_PORT)), COM_PORT_CHOICES, DEFAULT_PORT);
    var_set_band = one_of(d.d_str("set_band", "20m"), band_names(), "20m");
    var_set_mode = mode("set_mode");
    var_set_filter = filter("set_filter");
    var_target_freq_mhz = d.d_str("target_freq_mhz", "14.200000");
    var_target_freq_step_mhz = one_of(d.d_str("target_freq_step", "Finer"), TARGET_STEP_LABELS, "Finer");
    var_target_volume = limited(d.d_int("target_volume", 50), 0, 100);
    var_target_rf = limited(d.d_int("target_rf", 50), 0, 100);
    var_target_mic = limited(d.d_int("target_mic", 50), 0, 100);
    var_target_comp = static_cast<int>(std::clamp<std::int64_t>(d.d_int("target_comp", 0), 0, 255));
    var_comp_on = d.d_bool("comp_on", false);
    var_target_monitor_level =
        static_cast<int>(std::clamp<std::int64_t>(d.d_int("target_monitor_level", 64), 0, 255));
    var_tx_offset_hz = d.d_str("tx_offset_hz", "1000");
    var_tx_timeout_enabled = d.d_bool("tx_timeout_enabled", true);
    var_tx_timeout_sec = d.d_str("tx_timeout_sec", "120");
    mem = load_memories();
    var_mem_slot = one_of(d.d_str("mem_slot", "1"), slot_names(), "1");
    var_mem_name = d.d_str("mem_name", "");
    var_mem_band = one_of(d.d_str("mem_band", "20m"), band_names(), "20m");
    var_mem_freq_mhz = d.d_str("mem_freq_mhz", "14.200000");
    var_mem_mode = mode("mem_mode");
    var_mem_filter = filter("mem_filter");
    live_vfo_view = one_of(d.d_str("live_vfo_view", "selected"), LIVE_VIEWS, "selected");
    const std::int64_t share_port = d.d_int("share_port", 0);
    var_share_on = share_port > 0 && share_port <= MAX_TCP_PORT;
    if (var_share_on.get()) var_share_port = std::to_string(share_port);
    var_scope_on = d.d_bool("scope_on", false);
    var_scope_height = static_cast<int>(std::clamp<std::int64_t>(
        d.d_int("scope_height", DEFAULT_SCOPE_HEIGHT), MIN_SCOPE_HEIGHT, MAX_SCOPE_HEIGHT));
    const auto choices = [](std::span<const char* const> list) {
        return std::vector<std::string_view>(list.begin(), list.end());
    };
    var_scope_contrast = one_of(d.d_str("scope_contrast", "Auto"), choices(WATERFALL_CONTRAST_NAMES), "Auto");
    var_scope_colours = one_of(d.d_str("scope_colours", "Viridis"), choices(COLOUR_MAP_NAMES), "Viridis");
}

void RigMonitorApp::on_set_defaults() {
    const auto volume = read_whole_number(var_target_volume.get());
    const auto rf = read_whole_number(var_target_rf.get());
    const auto mic = read_whole_number(var_target_mic.get());
    if (!volume || !rf || !mic) return;  // a level that is not a number: nothing to save
    const auto trimmed = [](const TextVar& var) { return std::string(trim_white_space(var.get())); };
    const std::string port = upper_trimmed(var_com_port.get());
    const std::vector<std::pair<std::string, DefaultValue>> values = {
        {"com_port", port},
        {"set_band", trimmed(var_set_band)},
        {"set_mode", upper_trimmed(var_set_mode.get())},
        {"set_filter", upper_trimmed(var_set_filter.get())},
        {"target_freq_mhz", trimmed(var_target_freq_mhz)},
        {"target_freq_step", trimmed(var_target_freq_step_mhz)},
        {"target_volume", *volume},
        {"target_rf", *rf},
        {"target_mic", *mic},
        {"target_comp", std::int64_t{var_target_comp}},
        {"comp_on", var_comp_on},
        {"target_monitor_level", std::int64_t{var_target_monitor_level}},
        {"tx_offset_hz", trimmed(var_tx_offset_hz)},
        {"tx_timeout_enabled", var_tx_timeout_enabled.get()},
        {"tx_timeout_sec", trimmed(var_tx_timeout_sec)},
        {"mem_slot", trimmed(var_mem_slot)},
        {"mem_name", trimmed(var_mem_name)},
        {"mem_band", trimmed(var_mem_band)},
        {"mem_freq_mhz", trimmed(var_mem_freq_mhz)},
        {"mem_mode", upper_trimmed(var_mem_mode.get())},
        {"mem_filter", upper_trimmed(var_mem_filter.get())},
        {"live_vfo_view", live_vfo_view},
        {"share_port", var_share_on.get() ? share_port_number(var_share_port.get()).value_or(0) : 0},
        {"scope_on", var_scope_on.get()},
        {"scope_height", std::int64_t{var_scope_height}},
        {"scope_contrast", var_scope_contrast.get()},
        {"scope_colours", var_scope_colours.get()},
    };
    try {
        save_defaults(values);
    } catch (const StoreWriteError& error) {
        return seams.dialogs->error(SET_DEFAULTS_TITLE, error.what());
    }
    log_event("SAVE_DEFAULTS", "PORT=" + port);
    var_status = DEFAULTS_SAVED;
}
