// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "civ/radio_memory.hpp"

// The radio's channels as a spreadsheet reads them: a header row, then one row a channel with its
// label ("1".."99", "P1", "P2"), name, frequency in MHz with six decimals, mode, filter and split
// transmit frequency (empty when not split). A blank channel's row has only its label.
inline constexpr auto MEMORY_CSV_HEADER = "channel,name,frequency_mhz,mode,filter,split_mhz";
// A file larger than this is no channel list.
inline constexpr std::size_t MAX_MEMORY_CSV_BYTES = 64 * 1024;

std::string memory_csv_text(const std::vector<MemoryChannel>& channels);

struct MemoryCsv {
    std::vector<MemoryChannel> channels;  // in the file's order, each channel at most once
    int bad_row = 0;                      // the first bad row, counting the header as 1; 0 when none
    std::string why;                      // what is wrong with it
};
// Checks every row before it gives any channel: a file with a bad row gives none.
MemoryCsv parse_memory_csv(std::string_view text);

// The file's text, or nothing when it is no regular file of at most MAX_MEMORY_CSV_BYTES.
std::optional<std::string> read_memory_csv_file(const std::string& file);
// Throws StoreWriteError naming the file.
void write_memory_csv_file(const std::string& file, const std::vector<MemoryChannel>& channels);
