// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

inline constexpr auto DEFAULTS_FILE = "rig_defaults.json";

// The object read from the defaults file at start; empty when the file is missing or unreadable.
// Each reader gives its fallback when the key is absent, its value does not fit, or its value is a text
// that cannot be held (an escape of half a surrogate pair).
class Defaults {
public:
    Defaults();
    ~Defaults();
    Defaults(Defaults&&) noexcept;
    Defaults& operator=(Defaults&&) noexcept;

    // A text trimmed at both ends; a number as the file writes it; null the fallback; any other value
    // as its compact JSON text.
    std::string d_str(std::string_view key, std::string_view fallback) const;
    // An integer; a number with its fraction dropped; a text of an optional sign and digits; true 1 and
    // false 0. Beyond the 64-bit range it is held at the nearer end, which every range check then limits.
    std::int64_t d_int(std::string_view key, std::int64_t fallback) const;
    // A text is true when it is "1", "true", "yes" or "on" in any case, blanks around allowed; null is
    // false; any other value is true unless it is zero or empty.
    bool d_bool(std::string_view key, bool fallback) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;

    friend Defaults load_defaults();
};

Defaults load_defaults();

using DefaultValue = std::variant<std::string, std::int64_t, bool>;
// Replaces the defaults file with the keys in the given order. Throws StoreWriteError.
void save_defaults(const std::vector<std::pair<std::string, DefaultValue>>& values);
