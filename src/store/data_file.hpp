// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

// Internal to the store library: the file-system side of the data files, POSIX only.
namespace store_detail {

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The largest files the console writes. A text comes from one of the window's entries, which hold at
// most 32767 characters; the writer escapes each as at most six bytes (\u0001; a pair of them for two
// characters beyond U+FFFF). Each slot or value also has its key, the other members, indentation and
// line ends, well within the frame allowed here.
inline constexpr std::size_t LONGEST_TEXT_CHARS = 32767;
inline constexpr std::size_t ESCAPED_BYTES_PER_CHAR = 6;
inline constexpr std::size_t FRAME_BYTES = 512;
inline constexpr std::size_t MEMORY_SLOTS = 20;
inline constexpr std::size_t MOST_DEFAULT_VALUES = 64;  // the defaults file has fewer, texts or not
inline constexpr std::size_t LARGEST_TEXT_WRITTEN = LONGEST_TEXT_CHARS * ESCAPED_BYTES_PER_CHAR + FRAME_BYTES;
inline constexpr std::size_t LARGEST_FILE_WRITTEN =
    std::max(MEMORY_SLOTS, MOST_DEFAULT_VALUES) * LARGEST_TEXT_WRITTEN;
// A data file larger than this is not read: it cannot be one the console wrote. Nor is one written: it
// could not be read back.
inline constexpr std::size_t MAX_DATA_FILE_BYTES = LARGEST_FILE_WRITTEN + LARGEST_FILE_WRITTEN / 4;

struct FileBytes {
    bool exists = false;
    std::optional<std::string> bytes;  // none when the file is missing or cannot be read
};

// The whole file, opened without blocking. Anything but a regular file of at most MAX_DATA_FILE_BYTES
// (a pipe, device, folder, socket, link loop) cannot be read; a dangling link counts as missing.
FileBytes read_regular_file(const std::string& file);

// Where a write to `file` lands: symbolic links followed to the end, a relative link target taken
// from the link's own folder. The target need not exist. Sets `error` on a loop or a failed lookup.
std::string link_target(const std::string& file, std::error_code& error);

}  // namespace store_detail
