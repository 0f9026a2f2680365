// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/defaults_file.hpp"

#include <algorithm>
#include <array>

#include "bandplan/text_input.hpp"
#include "store/file_replace.hpp"
#include "store/json_file.hpp"

using namespace store_detail;

namespace {
// Loads a JSON object of defaults, answers typed lookups on it with the caller's fallbacks, and
// writes a new object to the same file. Text and integer lookups pass over null, while the boolean
// one lets it through. Saving builds its object from the given pairs alone, so a key left out of
// them disappears from the file, and a Defaults loaded earlier does not change.
constexpr std::array<std::string_view, 4> TRUE_WORDS{"1", "true", "yes", "on"};
}  // namespace

struct Defaults::Impl {
    JsonObject object;

    // The value under key; none when the key is absent or its value cannot be held.
    const JsonValue* value(std::string_view key) const { return readable(find_member(object, key)); }
    // The same, and none for null too.
    const JsonValue* non_null(std::string_view key) const {
        const JsonValue* found = value(key);
        return found && !found->as<std::nullptr_t>() ? found : nullptr;
    }
};

Defaults::Defaults() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr can delete an Impl only where that type is complete.
Defaults::~Defaults() = default;
// The source is left without an Impl, so it must be assigned to before it is read again.
Defaults::Defaults(Defaults&&) noexcept = default;
Defaults& Defaults::operator=(Defaults&&) noexcept = default;

std::string Defaults::d_str(std::string_view key, std::string_view fallback) const {
    const JsonValue* value = impl_->non_null(key);
    if (!value) return std::string(fallback);
    if (const auto* text = value->as<std::string>()) return std::string(trim_white_space(*text));
    return as_text(*value);
}

std::int64_t Defaults::d_int(std::string_view key, std::int64_t fallback) const {
    const JsonValue* value = impl_->non_null(key);
    if (!value) return fallback;
    if (const auto* flag = value->as<bool>()) return *flag ? 1 : 0;
    const auto whole = whole_number(*value);
    return whole ? whole->value : fallback;
}

bool Defaults::d_bool(std::string_view key, bool fallback) const {
    // Not non_null, since a null has to reach truthy instead of giving the fallback.
    const JsonValue* value = impl_->value(key);
    if (!value) return fallback;
    const auto* text = value->as<std::string>();
    // The word list applies to texts only: the text "2" is false, while the number 2 is judged by
    // truthy.
    if (!text) return truthy(*value);
    return std::ranges::find(TRUE_WORDS, ascii_lower(trim_white_space(*text))) != TRUE_WORDS.end();
}

Defaults load_defaults() {
    Defaults loaded;
    if (auto file = read_json_object(DEFAULTS_FILE); file.object) {
        loaded.impl_->object = std::move(*file.object);
    }
    return loaded;
}

void save_defaults(const std::vector<std::pair<std::string, DefaultValue>>& values) {
    JsonObject object;
    for (const auto& [key, value] : values) {
        JsonValue& written = member(object, key);
        if (const auto* whole = std::get_if<std::int64_t>(&value)) {
            written = json_number(*whole);
        } else if (const auto* flag = std::get_if<bool>(&value)) {
            written = {*flag};
        } else {
            // Text is the one alternative left after the two tests above, so this get cannot
            // throw; a new type in DefaultValue needs its own branch.
            written = {std::get<std::string>(value)};
        }
    }
    replace_file(DEFAULTS_FILE, json_layout({std::move(object)}));
}
