// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/json_file.hpp"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "store/data_file.hpp"
#include "store/json_scan.hpp"

namespace store_detail {
namespace {
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

using Json = nlohmann::json;

// Builds the value tree from the parser's events, without recursion. Numbers and unholdable texts
// come from the scan, in the order the parser meets them.
class TreeBuilder {
public:
    explicit TreeBuilder(const JsonScan& scan) : scan_(scan) {}

    bool null() { return add({nullptr}); }
    bool boolean(bool value) { return add({value}); }
    bool number_integer(Json::number_integer_t) { return number(); }
    bool number_unsigned(Json::number_unsigned_t) { return number(); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return number(); }
    bool string(Json::string_t& text) {
        const auto unholdable = next_unholdable();
        return add(unholdable ? JsonValue{JsonUnholdable{std::string(*unholdable)}}
                              : JsonValue{std::move(text)});
    }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open({JsonObject{}}); }
    bool key(Json::string_t& text) {
        const auto unholdable = next_unholdable();
        Open& top = open_.back();
        auto& members = *top.container->as<JsonObject>();
        std::string name = unholdable ? std::string(*unholdable) : std::move(text);
        const auto [at, added] = top.keys.try_emplace((unholdable ? "u" : "t") + name, members.size());
        if (added) members.push_back({std::move(name), unholdable.has_value(), {}});
        top.next_value = &members[at->second].value;
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open({JsonArray{}}); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    JsonValue root;

private:
    struct Open {
        JsonValue* container;
        std::unordered_map<std::string, std::size_t> keys;  // an object's members by kind and name
        JsonValue* next_value = nullptr;                    // where an object's next value goes
    };

    // In the parent's place; the parent does not change while it is open, so the pointers hold.
    JsonValue* place() {
        if (open_.empty()) return &root;
        Open& top = open_.back();
        if (auto* array = top.container->as<JsonArray>()) return &array->emplace_back();
        return top.next_value;
    }
    bool add(JsonValue value) {
        *place() = std::move(value);
        return true;
    }
    bool open(JsonValue container) {
        if (open_.size() >= MAX_JSON_DEPTH) return false;
        JsonValue* at = place();
        *at = std::move(container);
        open_.push_back({at, {}});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    // The parser sees each number as the 0 the scan put in its place; its digits come from the scan.
    bool number() {
        if (number_count_ == scan_.numbers.size()) return false;
        return add({JsonNumber{std::string(scan_.numbers[number_count_++])}});
    }
    std::optional<std::string_view> next_unholdable() {
        const auto& texts = scan_.unholdable_texts;
        const bool hit = unholdable_count_ < texts.size() && texts[unholdable_count_].ordinal == text_count_;
        ++text_count_;
        if (!hit) return std::nullopt;
        return texts[unholdable_count_++].source;
    }

    const JsonScan& scan_;
    std::vector<Open> open_;
    std::size_t number_count_ = 0, text_count_ = 0, unholdable_count_ = 0;
};
}  // namespace

JsonFile read_json_object(const std::string& file) {
    const auto [exists, bytes] = read_regular_file(file);
    // The parser itself would skip a byte-order mark, and a NUL byte would end the text early.
    if (!bytes || bytes->starts_with(UTF8_BOM) || bytes->find('\0') != std::string::npos) {
        return {exists, std::nullopt};
    }
    const JsonScan scan = scan_json(*bytes);
    const std::string& parsable = scan.parsable ? *scan.parsable : *bytes;
    TreeBuilder builder(scan);
    if (!Json::sax_parse(parsable.begin(), parsable.end(), &builder)) return {true, std::nullopt};
    auto* object = builder.root.as<JsonObject>();
    if (!object) return {true, std::nullopt};
    return {true, std::move(*object)};
}

}  // namespace store_detail
