// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Internal to the store library.
namespace store_detail {

// A JSON text (key or value) with an escape of half a surrogate pair, which UTF-8 cannot hold.
struct UnholdableText {
    std::size_t ordinal;      // its place among all texts of the file, keys included, from 0
    std::string_view source;  // the text as the file writes it, quotes included
};

// What the parser would refuse in a file that is otherwise JSON, or would not keep as written.
struct JsonScan {
    std::vector<std::string_view> numbers;  // every number as the file writes it, in order
    std::vector<UnholdableText> unholdable_texts;
    // The file with each number as 0, so that the parser's own reading of numbers (which follows the
    // process locale) never counts, and each escape of half a surrogate pair as U+FFFD; none when the
    // file needs no such change.
    std::optional<std::string> parsable;
};

// One pass by the JSON token rules. Bytes that are not JSON give meaningless results, but then the
// parser refuses the file.
JsonScan scan_json(std::string_view text);

}  // namespace store_detail
