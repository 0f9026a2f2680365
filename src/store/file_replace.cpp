// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/file_replace.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#include "store/data_file.hpp"
#include "store/store_error.hpp"

namespace store_detail {
namespace {

namespace fs = std::filesystem;

constexpr auto TEMPORARY_MARK = ".tmp.";  // a temporary file is "{name}.tmp.{six letters}"
constexpr std::size_t TEMPORARY_LETTERS = 6;

constexpr auto NOT_A_REGULAR_FILE = "Not a regular file";
constexpr auto TOO_LARGE_TO_READ_BACK = "Too large to be read back";

[[noreturn]] void fail(const std::string& what, const std::string& reason) {
    throw StoreWriteError(what + ": " + reason + ".");
}
[[noreturn]] void fail(const std::string& what, std::error_code reason) { fail(what, reason.message()); }

std::error_code last_error() { return {errno, std::generic_category()}; }

// The file's target split into its folder, opened, and its name in there.
struct Place {
    std::string path;
    Descriptor folder;
    std::string name;
};

Place place_of(const std::string& file, const std::string& what) {
    std::error_code error;
    const fs::path target = link_target(file, error);
    if (error) fail(what, error);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    Descriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.get() < 0) fail(what, last_error());
    return {target.string(), std::move(opened), target.filename().string()};
}

// The target as it stands; none when it does not exist.
std::optional<struct stat> status_of(const Place& place, const std::string& what) {
    struct stat status {};
    if (::fstatat(place.folder.get(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) return status;
    if (errno != ENOENT) fail(what, last_error());
    return std::nullopt;
}

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR) continue;
        if (count == 0) errno = EIO;
        if (count <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// Given the mode of the file it replaces, if any, written, synced and closed; errno tells why when it
// fails.
bool write_synced(int fd, std::string_view text, const struct stat* replaced = nullptr) {
    const bool written = (!replaced || ::fchmod(fd, replaced->st_mode & 07777) == 0) && write_all(fd, text) &&
                         ::fsync(fd) == 0;
    const int reason = errno;
    const bool closed = ::close(fd) == 0;
    if (!written) errno = reason;
    return written && closed;
}

// A new file of its own beside the target, made exclusively, so that it never follows a link planted
// under its name; -1 when none can be made. New files get the usual mode, replacements the old one.
int create_temporary(const Place& place, const std::optional<struct stat>& old, std::string& name) {
    constexpr std::string_view LETTERS = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::uniform_int_distribution<std::size_t> pick(0, LETTERS.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = place.name + TEMPORARY_MARK;
        for (std::size_t k = 0; k < TEMPORARY_LETTERS; ++k) name += LETTERS[pick(entropy)];
        const int fd = ::openat(place.folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                old ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Temporary files of this target left by a save that was cut off. A save in progress holds a lock
// on its own, so a second console saving the same file keeps its temporary file.
void remove_leftovers(const Place& place) {
    const int listing_fd = ::dup(place.folder.get());
    if (listing_fd < 0) return;
    DIR* listing = ::fdopendir(listing_fd);
    if (!listing) {
        ::close(listing_fd);
        return;
    }
    ::rewinddir(listing);
    const std::string prefix = place.name + TEMPORARY_MARK;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || name.size() != prefix.size() + TEMPORARY_LETTERS) continue;
        const Descriptor leftover(
            ::openat(place.folder.get(), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (leftover.get() >= 0 && ::flock(leftover.get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(place.folder.get(), entry->d_name, 0);
        }
    }
    ::closedir(listing);
}

// The plain way, for a writable file in a folder that takes no new file: emptied, written, synced.
void write_in_place(const Place& place, std::string_view text, const std::string& what) {
    const int fd = ::openat(place.folder.get(), place.name.c_str(),
                            O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || !write_synced(fd, text)) fail(what, last_error());
}

}  // namespace

void replace_file(const std::string& file, std::string_view text) {
    const std::string what = "Could not write " + file;
    if (text.size() > MAX_DATA_FILE_BYTES) fail(what, TOO_LARGE_TO_READ_BACK);
    const Place place = place_of(file, what);
    const auto old = status_of(place, what);
    if (old && S_ISDIR(old->st_mode)) fail(what, std::make_error_code(std::errc::is_a_directory));
    if (old && !S_ISREG(old->st_mode)) fail(what, NOT_A_REGULAR_FILE);
    // The file's own mode decides, whoever runs the console; root passes every access check.
    if (old && (old->st_mode & 0222) == 0) fail(what, std::make_error_code(std::errc::permission_denied));

    std::string temporary;
    const int fd = create_temporary(place, old, temporary);
    if (fd < 0) {
        if (old && (errno == EACCES || errno == EPERM)) return write_in_place(place, text, what);
        fail(what, last_error());
    }
    ::flock(fd, LOCK_EX);  // released when closed, or when the process dies
    const bool replaced =
        write_synced(fd, text, old ? &*old : nullptr) &&
        ::renameat(place.folder.get(), temporary.c_str(), place.folder.get(), place.name.c_str()) == 0;
    if (!replaced) {
        const std::error_code reason = last_error();
        ::unlinkat(place.folder.get(), temporary.c_str(), 0);
        fail(what, reason);
    }
    // The rename itself lasts only once the folder is on disk.
    if (::fsync(place.folder.get()) != 0) fail(what, last_error());
    remove_leftovers(place);
}

void set_aside(const std::string& file, const std::string& suffix) {
    const std::string what = "Could not set " + file + " aside";
    const Place place = place_of(file, what);
    const auto status = status_of(place, what);
    if (!status) return;
    if (S_ISDIR(status->st_mode)) fail(what, std::make_error_code(std::errc::is_a_directory));
    // Through a link only a regular file is moved: never a device or a pipe somewhere else.
    if (place.path != file && !S_ISREG(status->st_mode)) fail(what, NOT_A_REGULAR_FILE);
    const int folder = place.folder.get();
    for (int n = 0;; ++n) {
        const std::string free_name = place.name + suffix + (n > 0 ? "." + std::to_string(n) : "");
        // Never over an earlier copy, even one made by another console meanwhile.
        if (::renameat2(folder, place.name.c_str(), folder, free_name.c_str(), RENAME_NOREPLACE) == 0) return;
        if (errno == EINVAL || errno == ENOSYS) {  // the file system refuses the flag
            if (::linkat(folder, place.name.c_str(), folder, free_name.c_str(), 0) == 0) {
                if (::unlinkat(folder, place.name.c_str(), 0) == 0) return;
                fail(what, last_error());
            }
        }
        if (errno == ENOENT) return;  // gone already
        if (errno != EEXIST) fail(what + " as " + free_name, last_error());
    }
}

}  // namespace store_detail
