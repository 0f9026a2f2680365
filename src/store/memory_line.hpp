// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One memory typed as a line: megahertz, mode, filter, name.
struct MemoryLine {
    std::int64_t hz;
    std::string mode, filter, name;
};

// failed: a line whose frequency is not finite or beyond 64 bits; it is neither stored nor refused.
enum class LineStatus { parsed, not_a_line, failed };

struct MemoryLineParse {
    LineStatus status;
    MemoryLine line;  // set when parsed
};

// "14.074 usb fil1 FT8 calling" gives 14074000, "USB", "FIL1", "FT8 calling".
MemoryLineParse parse_memory_line(std::string_view text);

// Shell-like words: runs of blanks separate them; double quotes keep everything, a backslash there
// escaping only a double quote or a backslash; single quotes keep everything; outside quotes a backslash
// takes the next character as it is. Pieces that touch form one word, "" is an empty word, nothing starts
// a comment. None on a quote never closed or a backslash at the end.
std::optional<std::vector<std::string>> split_words(std::string_view text);
