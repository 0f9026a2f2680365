#include "store/file_replace.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "store/store_error.hpp"

namespace store_detail {
namespace {

namespace fs = std::filesystem;

// errno as the reason, or an input/output error when the library left it unset.
std::error_code failure() {
    return errno != 0 ? std::error_code(errno, std::generic_category())
                      : std::make_error_code(std::errc::io_error);
}

// Creates or empties the file and writes the text; the reason of the first failure, if any.
std::error_code write_whole(const std::string& path, std::string_view text) {
    errno = 0;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return failure();
    errno = 0;
    const bool written =
        std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
    const std::error_code reason = written ? std::error_code() : failure();
    errno = 0;
    const bool closed = std::fclose(out) == 0;
    if (reason || closed) return reason;
    return failure();
}

}  // namespace

void replace_file(const std::string& file, std::string_view text) {
    const std::string temporary = file + ".tmp";
    std::error_code reason = write_whole(temporary, text);
    if (!reason) fs::rename(temporary, file, reason);
    if (reason) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw StoreWriteError("Could not write " + file + ": " + reason.message() + ".");
    }
}

void set_aside(const std::string& file, const std::string& new_name) {
    std::error_code reason;
    std::string free_name = new_name;
    for (int n = 1; fs::exists(fs::symlink_status(free_name, reason)); ++n) {
        free_name = new_name + "." + std::to_string(n);
    }
    fs::rename(file, free_name, reason);
    if (reason && reason != std::errc::no_such_file_or_directory) {
        throw StoreWriteError("Could not set " + file + " aside as " + free_name + ": " + reason.message() +
                              ".");
    }
}

}  // namespace store_detail
