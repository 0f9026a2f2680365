// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/memory_line.hpp"

#include "bandplan/scales.hpp"
#include "bandplan/text_input.hpp"
#include "civ/modes.hpp"
#include "store/text_values.hpp"

using namespace store_detail;

namespace {
// Reads a typed line in two stages: split_words cuts the trimmed text into words by its quoting
// rules, then parse_memory_line takes the first three as frequency, mode and filter and joins the
// rest into the name. A broken quote, a missing word or an unknown mode ends in not_a_line. Only a
// line that passes those tests can end in failed.
constexpr std::string_view WORD_BREAKS = " \t\r\n";
}  // namespace

std::optional<std::vector<std::string>> split_words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;  // a quote pair, even an empty one, makes a word
    char quote = '\0';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote == '\'') {
            if (c == '\'') {
                quote = '\0';
            } else {
                word += c;
            }
        } else if (quote == '"') {
            if (c == '"') {
                // in_word stays set after a closing quote, so whatever touches it continues the
                // word: a"b c"d gives the one word ab cd.
                quote = '\0';
            } else if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
                word += text[++i];
            } else {
                word += c;
            }
        } else if (WORD_BREAKS.find(c) != std::string_view::npos) {
            // in_word decides, not the length of word, so "" yields an empty word while a run of
            // blanks yields nothing.
            if (in_word) words.push_back(std::move(word));
            word.clear();
            in_word = false;
        } else {
            in_word = true;
            if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == '\\') {
                // Steps onto the escaped character, so a blank or quote there loses its meaning.
                if (++i == text.size()) return std::nullopt;
                word += text[i];
            } else {
                word += c;
            }
        }
    }
    if (quote != '\0') return std::nullopt;
    if (in_word) words.push_back(std::move(word));
    return words;
}

MemoryLineParse parse_memory_line(std::string_view text) {
    const MemoryLineParse not_a_line{LineStatus::not_a_line, {}};
    const auto words = split_words(trim_white_space(text));
    if (!words || words->size() < 4) return not_a_line;
    const auto mhz = read_float((*words)[0]);
    if (!mhz) return not_a_line;
    std::string mode = ascii_upper((*words)[1]);
    std::string filter = ascii_upper((*words)[2]);
    if (!MODE_NAME_TO_CODE.contains(mode) || !FILTER_NAME_TO_CODE.contains(filter)) return not_a_line;
    std::string name;
    // Blanks between unquoted words shrink to one; those inside quotes stay.
    for (std::size_t i = 3; i < words->size(); ++i) name += (i > 3 ? " " : "") + (*words)[i];
    // Tested after the words, so a line with no such mode is not a line even with a frequency of inf.
    const auto hz = mhz_to_hz(*mhz);
    if (!hz) return {LineStatus::failed, {}};
    return {LineStatus::parsed,
            {*hz, std::move(mode), std::move(filter), std::string(trim_white_space(name))}};
}
