#include "store/json_file.hpp"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>

namespace store_detail {
namespace {
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

std::optional<std::string> read_bytes(const std::string& file) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) return std::nullopt;
    std::string bytes;
    char block[4096];
    while (const std::size_t count = std::fread(block, 1, sizeof block, in.get())) bytes.append(block, count);
    if (std::ferror(in.get())) return std::nullopt;
    return bytes;
}

// Keeps an invalid byte of a text from stopping a save; texts read from a file are valid already.
constexpr auto ON_BAD_UTF8 = Json::error_handler_t::replace;
}  // namespace

JsonFile read_json_object(const std::string& file) {
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) return {};
    const auto bytes = read_bytes(file);
    // The parser itself would skip a byte-order mark.
    if (!bytes || bytes->starts_with(UTF8_BOM)) return {true, std::nullopt};
    Json value = Json::parse(*bytes, nullptr, false);
    if (!value.is_object()) return {true, std::nullopt};
    return {true, std::move(value)};
}

std::string json_layout(const Json& value) {
    std::string text = value.dump(2, ' ', true, ON_BAD_UTF8);
#ifdef _WIN32
    // Every raw line feed is a line break of the layout: texts hold theirs escaped.
    std::string lines;
    for (const char c : text) {
        if (c == '\n') lines += '\r';
        lines += c;
    }
    text = std::move(lines);
#endif
    return text;
}

bool truthy(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0.0;
    if (value.is_string()) return !value.get_ref<const std::string&>().empty();
    return !value.empty();  // null counts as empty
}

std::string as_text(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump(-1, ' ', false, ON_BAD_UTF8);
}

std::optional<WholeNumber> whole_number(const Json& value) {
    if (value.is_number_integer()) {
        // Non-negative integers are held unsigned, up to 2^64 - 1.
        constexpr auto MAX = std::numeric_limits<std::int64_t>::max();
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > MAX) return WholeNumber{MAX, false};
        return WholeNumber{value.get<std::int64_t>(), true};
    }
    if (value.is_number_float()) return truncated(value.get<double>());
    if (value.is_string()) return read_whole_text(value.get_ref<const std::string&>());
    return std::nullopt;
}

}  // namespace store_detail
