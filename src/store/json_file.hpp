// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "store/json_value.hpp"

// Internal to the store library.
namespace store_detail {

struct JsonFile {
    bool exists = false;
    std::optional<JsonObject> object;  // none when the file is missing or unreadable, or holds no object
};

// Reads the file in the working directory as one JSON object. Unreadable: the file cannot be read
// (read_regular_file), is not valid UTF-8 or JSON, holds a NUL byte, begins with a byte-order mark, or
// nests deeper than MAX_JSON_DEPTH. Numbers read the same under every process locale.
// A member named twice keeps its first place and its last value.
JsonFile read_json_object(const std::string& file);

}  // namespace store_detail
