#pragma once

// Internal to the store: only its .cpp files include this header, as it brings in the JSON library.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "store/text_values.hpp"

namespace store_detail {

using Json = nlohmann::ordered_json;  // keeps members in file order

struct JsonFile {
    bool exists = false;
    std::optional<Json> object;  // none when the file is missing or unreadable, or holds no object
};

// Reads the file in the working directory as one JSON object. Unreadable: the file cannot be read,
// is not valid UTF-8 or JSON, or begins with a byte-order mark.
JsonFile read_json_object(const std::string& file);

// The layout both data files share: two blanks of indentation, ASCII only, the platform's line end,
// none after the final "}".
std::string json_layout(const Json& value);

// False for null, false, zero, the empty text, the empty array and the empty object.
bool truthy(const Json& value);

// A text as it is; any other value as its compact JSON text.
std::string as_text(const Json& value);

// A number with its fraction dropped, or a text of an optional sign and digits; none otherwise.
std::optional<WholeNumber> whole_number(const Json& value);

}  // namespace store_detail
