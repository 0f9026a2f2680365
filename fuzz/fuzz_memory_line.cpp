// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary text through the memory line parser and its word splitter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bandplan/scales.hpp"
#include "bandplan/text_input.hpp"
#include "civ/modes.hpp"
#include "fuzz_check.hpp"
#include "store/memory_line.hpp"

namespace {

// Below 2^51 hertz six decimals of megahertz read back to the same whole hertz.
constexpr std::int64_t EXACT_HZ_LIMIT = 1'000'000'000'000'000;

// One word in single quotes; a single quote inside closes, adds an escaped quote and reopens.
std::string quoted(std::string_view word) {
    std::string text = "'";
    for (const char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

std::string joined_quoted(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : " ") + quoted(word);
    return text;
}

void check_words(std::string_view text) {
    const auto words = split_words(text);
    if (!words) return;
    require(split_words(joined_quoted(*words)) == words, "quoted words split back to themselves");
}

void check_line(std::string_view text) {
    const MemoryLineParse parse = parse_memory_line(text);
    if (parse.status != LineStatus::parsed) return;
    const MemoryLine& line = parse.line;
    const auto mode = MODE_NAME_TO_CODE.find(line.mode);
    require(mode != MODE_NAME_TO_CODE.end() && mode_name_for_code(mode->second) == line.mode,
            "a parsed mode is a table name");
    require(FILTER_NAME_TO_CODE.contains(line.filter), "a parsed filter is a table name");
    require(trim_white_space(line.name) == line.name, "a parsed name has no white space at its ends");
    if (line.hz <= -EXACT_HZ_LIMIT || line.hz >= EXACT_HZ_LIMIT) return;
    const std::string written =
        fmt_mhz(line.hz) + " " + line.mode + " " + line.filter + " " + quoted(line.name);
    const MemoryLineParse again = parse_memory_line(written);
    require(again.status == LineStatus::parsed && again.line.hz == line.hz && again.line.mode == line.mode &&
                again.line.filter == line.filter && again.line.name == line.name,
            "a parsed line written back reads the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check_words(text);
    check_line(text);
    return 0;
}
