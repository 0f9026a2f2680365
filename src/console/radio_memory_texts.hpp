// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

// The texts of the radio's own memories: the "Radio Memories" window and the band keys.
inline constexpr auto RADIO_MEMORIES_TEXT = "Radio Memories";
inline constexpr auto RM_READ_TEXT = "Read";
inline constexpr auto RM_TUNE_TEXT = "Tune";
inline constexpr auto RM_WRITE_TEXT = "Write";
inline constexpr auto RM_CLEAR_TEXT = "Clear";
inline constexpr auto RM_IMPORT_TEXT = "Import…";
inline constexpr auto RM_EXPORT_TEXT = "Export…";
inline constexpr auto RM_NAME_CAPTION = "Name:";
inline constexpr auto RM_TABLE_NAME = "Radio memory channels";
inline constexpr auto RM_PROGRESS_NAME = "Channels read";
inline constexpr std::array<const char*, 6> RM_COLUMNS{"Channel", "Name",   "Frequency",
                                                       "Mode",    "Filter", "Split"};
inline constexpr auto RM_BLANK = "(blank)";
inline constexpr auto RM_NOT_READ = "";

inline constexpr auto RM_WRITE_TITLE = "Write Channel";
inline constexpr auto RM_CLEAR_TITLE = "Clear Channel";
inline constexpr auto RM_TUNE_TITLE = "Tune Channel";
inline constexpr auto RM_IMPORT_TITLE = "Import Channels";
inline constexpr auto RM_EXPORT_TITLE = "Export Channels";
inline constexpr auto RM_NO_CHANNEL = "Select a channel first.";
inline constexpr auto RM_BLANK_CHANNEL = "The channel is blank.";
inline constexpr auto RM_BAD_NAME = "A channel name has at most 10 letters, digits, blanks or symbols.";
inline constexpr auto RM_NO_VFO = "The VFO in use is not known yet.";
inline constexpr auto RM_UNREADABLE = "The file cannot be read as a channel list.";
inline constexpr auto RM_NOTHING_TO_CHANGE = "The radio already holds every channel of the file.";
inline constexpr auto RM_NOTHING_READ = "Read the channels first.";
inline constexpr auto RM_BUSY = "The radio is still busy with the channels asked before.";

inline std::string rm_replace_text(const std::string& channel) {
    return "Channel " + channel + " is not blank. Replace it?";
}
inline std::string rm_clear_text(const std::string& channel) { return "Clear channel " + channel + "?"; }
inline std::string rm_bad_row_text(int row, const std::string& why) {
    return "Row " + std::to_string(row) + ": " + why + ".";
}
inline std::string rm_import_text(std::size_t changes) {
    return "Write " + std::to_string(changes) + (changes == 1 ? " channel" : " channels") + " to the radio?";
}
inline std::string rm_refused_text(const std::string& channel) {
    return "The radio refused channel " + channel + ".";
}
inline std::string rm_unanswered_text(std::size_t channels) {
    return std::to_string(channels) + (channels == 1 ? " channel" : " channels") +
           " did not answer: Read again.";
}
inline std::string rm_read_text(int read, int total) {
    return std::to_string(read) + " of " + std::to_string(total) + " channels read";
}

inline constexpr auto BAND_KEY_TITLE = "Band Key";
inline std::string band_key_refused_text(const std::string& band) {
    return "The radio gave no band stack for " + band + ".";
}
