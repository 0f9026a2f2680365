// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/json_scan.hpp"

#include <algorithm>
#include <charconv>

namespace store_detail {
namespace {

constexpr std::string_view NUMBER_CHARS = "0123456789+-.eE";
constexpr std::string_view REPLACEMENT_ESCAPE = "\\ufffd";  // as long as the escape it stands for

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Strictly the JSON number syntax: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool is_json_number(std::string_view text) {
    std::size_t i = 0;
    const auto take = [&](std::string_view chars) {
        const bool taken = i < text.size() && chars.find(text[i]) != std::string_view::npos;
        if (taken) ++i;
        return taken;
    };
    const auto take_digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && is_digit(text[i])) ++i;
        return i > start;
    };
    take("-");
    if (!take("0") && !take_digits()) return false;
    if (take(".") && !take_digits()) return false;
    if (take("eE")) {
        take("+-");
        if (!take_digits()) return false;
    }
    return i == text.size();
}

// The 16-bit unit of the \u escape at text[at] (the backslash); none when it is no such escape.
std::optional<unsigned> u_escape(std::string_view text, std::size_t at) {
    if (at + 6 > text.size() || text.substr(at, 2) != "\\u") return std::nullopt;
    unsigned unit = 0;
    const char* first = text.data() + at + 2;
    const auto [end, error] = std::from_chars(first, first + 4, unit, 16);
    if (error != std::errc() || end != first + 4) return std::nullopt;
    return unit;
}

bool is_high_surrogate(unsigned unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool is_low_surrogate(unsigned unit) { return unit >= 0xDC00 && unit < 0xE000; }

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    JsonScan run() {
        std::size_t i = 0;
        while (i < text_.size()) {
            const char c = text_[i];
            if (c == '"') {
                i = text(i);
            } else if (c == '-' || is_digit(c)) {
                i = number(i);
            } else {
                ++i;
            }
        }
        if (copied_ > 0) {
            replaced_.append(text_.substr(copied_));
            result_.parsable = std::move(replaced_);
        }
        return std::move(result_);
    }

private:
    // The text that starts at the quote at text_[start]; the position after its closing quote.
    std::size_t text(std::size_t start) {
        bool unholdable = false;
        std::size_t i = start + 1;
        while (i < text_.size() && text_[i] != '"') {
            if (text_[i] != '\\') {
                ++i;
                continue;
            }
            const auto unit = u_escape(text_, i);
            if (!unit) {
                i += 2;
            } else if (const auto next = u_escape(text_, i + 6);
                       is_high_surrogate(*unit) && next && is_low_surrogate(*next)) {
                i += 12;  // a whole pair
            } else {
                if (is_high_surrogate(*unit) || is_low_surrogate(*unit)) {
                    unholdable = true;
                    replace(i, 6, REPLACEMENT_ESCAPE);
                }
                i += 6;
            }
        }
        const std::size_t end = std::min(i + 1, text_.size());
        if (unholdable) result_.unholdable_texts.push_back({text_count_, text_.substr(start, end - start)});
        ++text_count_;
        return end;
    }

    // The number that starts at text_[start]; the position after it.
    std::size_t number(std::size_t start) {
        const std::size_t end = std::min(text_.find_first_not_of(NUMBER_CHARS, start), text_.size());
        const std::string_view digits = text_.substr(start, end - start);
        result_.numbers.push_back(digits);
        if (is_json_number(digits)) replace(start, digits.size(), "0");
        return end;
    }

    void replace(std::size_t at, std::size_t length, std::string_view by) {
        replaced_.append(text_.substr(copied_, at - copied_));
        replaced_.append(by);
        copied_ = at + length;
    }

    std::string_view text_;
    JsonScan result_;
    std::size_t text_count_ = 0;
    std::string replaced_;    // the parsable text up to copied_
    std::size_t copied_ = 0;  // how much of text_ replaced_ stands for; 0 until the first replacement
};

}  // namespace

JsonScan scan_json(std::string_view text) { return Scanner(text).run(); }

}  // namespace store_detail
