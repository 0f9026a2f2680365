// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/json_value.hpp"

#include <algorithm>

#include "bandplan/text_input.hpp"

namespace store_detail {
namespace {

// A JSON number is whole when it has neither a fraction nor an exponent.
bool is_whole(const JsonNumber& number) { return number.digits.find_first_of(".eE") == std::string::npos; }

// The position of the member named key; the object's size when there is none.
std::size_t index_of(const JsonObject& object, std::string_view key) {
    const auto named = [key](const JsonMember& m) { return !m.key_unholdable && m.key == key; };
    return static_cast<std::size_t>(std::ranges::find_if(object, named) - object.begin());
}

}  // namespace

JsonValue json_number(std::int64_t value) { return {JsonNumber{std::to_string(value)}}; }

const JsonValue* find_member(const JsonObject& object, std::string_view key) {
    const std::size_t at = index_of(object, key);
    return at < object.size() ? &object[at].value : nullptr;
}

JsonValue& member(JsonObject& object, std::string_view key) {
    const std::size_t at = index_of(object, key);
    if (at < object.size()) return object[at].value;
    return object.emplace_back(JsonMember{std::string(key), false, {}}).value;
}

bool erase_member(JsonObject& object, std::string_view key) {
    const std::size_t at = index_of(object, key);
    if (at == object.size()) return false;
    object.erase(object.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

const JsonValue* readable(const JsonValue* value) {
    return value && !value->as<JsonUnholdable>() ? value : nullptr;
}

bool truthy(const JsonValue& value) {
    if (const auto* flag = value.as<bool>()) return *flag;
    if (const auto* number = value.as<JsonNumber>()) {
        // Exact at any size: zero is a number whose digits before the exponent are all zero.
        const std::string& digits = number->digits;
        return digits.substr(0, digits.find_first_of("eE")).find_first_of("123456789") != std::string::npos;
    }
    if (const auto* text = value.as<std::string>()) return !text->empty();
    if (const auto* array = value.as<JsonArray>()) return !array->empty();
    if (const auto* object = value.as<JsonObject>()) return !object->empty();
    return value.as<JsonUnholdable>() != nullptr;  // a text with at least an escape in it
}

std::string as_text(const JsonValue& value) {
    if (const auto* text = value.as<std::string>()) return *text;
    return compact_json(value);
}

std::optional<WholeNumber> whole_number(const JsonValue& value) {
    if (const auto* number = value.as<JsonNumber>()) {
        if (is_whole(*number)) return read_whole_text(number->digits);
        return truncated(*fraction_number(value));
    }
    if (const auto* text = value.as<std::string>()) return read_whole_text(*text);
    return std::nullopt;
}

std::optional<double> fraction_number(const JsonValue& value) {
    const auto* number = value.as<JsonNumber>();
    if (!number || is_whole(*number)) return std::nullopt;
    return read_decimal(number->digits);  // every JSON number reads; beyond the double range as infinity
}

}  // namespace store_detail
