// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The values of the band, mode and filter combo boxes, in their order.
std::vector<std::string_view> band_names();
std::vector<std::string_view> mode_names();
std::vector<std::string_view> filter_names();

inline constexpr int MEM_SLOT_COUNT = 20;
// "1" to "20": the memory slots.
std::vector<std::string_view> slot_names();

// A mode as the radio shows it with data mode on ("USB-D"), or as it is.
std::string mode_with_data(std::string_view mode, bool data);

// Trimmed at both ends, then upper-cased: how mode and filter values are read.
std::string upper_trimmed(std::string_view text);
