// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "store/text_values.hpp"

// Internal to the store library.
namespace store_detail {

struct JsonMember;
struct JsonValue;

// A number as the file writes it, so that it goes back with the same digits whatever its size.
struct JsonNumber {
    std::string digits;
};

// A text that cannot be held as UTF-8 (an escape of half a surrogate pair): kept as its JSON source,
// quotes included, and written back unchanged; readers take it as absent.
struct JsonUnholdable {
    std::string source;
};

using JsonArray = std::vector<JsonValue>;
using JsonObject = std::vector<JsonMember>;  // in file order, keys unique

// One JSON value of a data file. Files nest no deeper than MAX_JSON_DEPTH, so walking a value
// recursively stays within the stack.
struct JsonValue {
    std::variant<std::nullptr_t, bool, JsonNumber, std::string, JsonUnholdable, JsonArray, JsonObject> data;

    template <class T>
    const T* as() const {
        return std::get_if<T>(&data);
    }
    template <class T>
    T* as() {
        return std::get_if<T>(&data);
    }
};

struct JsonMember {
    std::string key;              // UTF-8, or the JSON source when key_unholdable
    bool key_unholdable = false;  // such a key never matches a name
    JsonValue value;
};

inline constexpr std::size_t MAX_JSON_DEPTH = 512;

JsonValue json_number(std::int64_t value);

// The value of the member named key; none when the object has no such member.
const JsonValue* find_member(const JsonObject& object, std::string_view key);
// The member named key, appended with a null value when absent.
JsonValue& member(JsonObject& object, std::string_view key);
// False, and no change, when there is no such member.
bool erase_member(JsonObject& object, std::string_view key);

// The value for a reader: none when absent or unholdable.
const JsonValue* readable(const JsonValue* value);

// False for null, false, zero, the empty text, the empty array and the empty object.
bool truthy(const JsonValue& value);

// A text as it is; any other value as its compact JSON text, non-ASCII characters kept.
std::string as_text(const JsonValue& value);

// A number with its fraction dropped, or a text of an optional sign and digits; none otherwise.
std::optional<WholeNumber> whole_number(const JsonValue& value);

// A number with a fraction or an exponent, as the double nearest to it; none for any other value.
std::optional<double> fraction_number(const JsonValue& value);

// The layout both data files share: two blanks of indentation, ASCII only, the platform's line end,
// none after the final "}".
std::string json_layout(const JsonValue& value);

// Without blanks or line breaks, non-ASCII characters kept as UTF-8.
std::string compact_json(const JsonValue& value);

}  // namespace store_detail
