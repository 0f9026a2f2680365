// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/data_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

namespace store_detail {
namespace {

// Reads a data file whole under a size bound and, separately, follows symbolic links to the place
// a write would reach. The reader folds its failures into an exists flag and an absent text, while
// the link walk reports through an error code and still returns the path it had reached.
constexpr int MAX_LINK_HOPS = 40;  // as the kernel's own bound

}  // namespace

FileBytes read_regular_file(const std::string& file) {
    // Non-blocking, so that a pipe without a writer cannot hold the console.
    const Descriptor in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // Only ENOENT means missing; a refused permission gives exists without bytes, so callers can
    // tell the two apart.
    if (in.get() < 0) return {errno != ENOENT, std::nullopt};
    struct stat status {};
    // Asked of the open descriptor, not the path, so the file checked is the one read even if the
    // name is replaced meanwhile.
    if (::fstat(in.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) > MAX_DATA_FILE_BYTES) {
        return {true, std::nullopt};
    }
    // The size may change while the file is read; the bound holds whatever it grows to.
    std::string bytes;
    char block[65536];
    for (;;) {
        const ssize_t count = ::read(in.get(), block, sizeof block);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return {true, std::nullopt};
        if (count == 0) break;
        bytes.append(block, static_cast<std::size_t>(count));
        if (bytes.size() > MAX_DATA_FILE_BYTES) return {true, std::nullopt};
    }
    return {true, std::move(bytes)};
}

std::string link_target(const std::string& file, std::error_code& error) {
    namespace fs = std::filesystem;
    error.clear();
    fs::path path = file;
    // Hops 0 to 40 allow forty links to be followed, with one more lookup for what the last one
    // names.
    for (int hop = 0; hop <= MAX_LINK_HOPS; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno != ENOENT) error = std::error_code(errno, std::generic_category());
            return path.string();
        }
        if (!S_ISLNK(status.st_mode)) return path.string();
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        // readlink cuts a long target without saying so, so a completely filled buffer is taken as
        // too long.
        if (length < 0 || static_cast<std::size_t>(length) == sizeof target) {
            error = std::error_code(length < 0 ? errno : ENAMETOOLONG, std::generic_category());
            return path.string();
        }
        const fs::path next(std::string(target, static_cast<std::size_t>(length)));
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return path.string();
}

}  // namespace store_detail
