// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

inline constexpr auto CW_MACROS_FILE = "rig_cw_macros.json";
inline constexpr std::size_t CW_MACRO_COUNT = 8;  // F1 to F8
// A longer text or call in the file is no macro the console wrote: that slot reads as empty.
inline constexpr std::size_t CW_MACRO_MAX_CHARS = 200;

struct CwMacros {
    std::string my_call;
    std::array<std::string, CW_MACRO_COUNT> texts;

    bool operator==(const CwMacros&) const = default;
};

// The macros of a missing or unreadable file: a CQ, the call, and the contest exchange.
CwMacros default_cw_macros();
// The file's "my_call" text and its "macros" list of texts; a value that is no text, or is too long,
// is empty by itself, and a missing or unreadable file gives the defaults.
CwMacros load_cw_macros();
// Replaces the file. Throws StoreWriteError.
void save_cw_macros(const CwMacros& macros);
