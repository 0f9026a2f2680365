#include "store/defaults_file.hpp"

#include <algorithm>
#include <array>

#include "bandplan/text_input.hpp"
#include "store/file_replace.hpp"
#include "store/json_file.hpp"

using namespace store_detail;

namespace {
constexpr std::array<std::string_view, 4> TRUE_WORDS{"1", "true", "yes", "on"};
}  // namespace

struct Defaults::Impl {
    Json object = Json::object();

    // The value under key, or null when the key is absent or holds null.
    const Json* value(std::string_view key) const {
        const auto it = object.find(std::string(key));
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }
};

Defaults::Defaults() : impl_(std::make_unique<Impl>()) {}
Defaults::~Defaults() = default;
Defaults::Defaults(Defaults&&) noexcept = default;
Defaults& Defaults::operator=(Defaults&&) noexcept = default;

std::string Defaults::d_str(std::string_view key, std::string_view fallback) const {
    const Json* value = impl_->value(key);
    if (!value) return std::string(fallback);
    if (value->is_string()) return std::string(trim_white_space(value->get_ref<const std::string&>()));
    return as_text(*value);
}

std::int64_t Defaults::d_int(std::string_view key, std::int64_t fallback) const {
    const Json* value = impl_->value(key);
    if (!value) return fallback;
    if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
    const auto whole = whole_number(*value);
    return whole ? whole->value : fallback;
}

bool Defaults::d_bool(std::string_view key, bool fallback) const {
    const auto it = impl_->object.find(std::string(key));
    if (it == impl_->object.end()) return fallback;
    if (!it->is_string()) return truthy(*it);
    const std::string word = ascii_lower(trim_white_space(it->get_ref<const std::string&>()));
    return std::ranges::find(TRUE_WORDS, word) != TRUE_WORDS.end();
}

Defaults load_defaults() {
    Defaults loaded;
    if (auto file = read_json_object(DEFAULTS_FILE); file.object) {
        loaded.impl_->object = std::move(*file.object);
    }
    return loaded;
}

void save_defaults(const std::vector<std::pair<std::string, DefaultValue>>& values) {
    Json object = Json::object();
    for (const auto& entry : values) {
        std::visit([&object, &entry](const auto& v) { object[entry.first] = v; }, entry.second);
    }
    replace_file(DEFAULTS_FILE, json_layout(object));
}
