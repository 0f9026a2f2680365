// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/port_names.hpp"

#include <filesystem>

// Turns a port name into the path to open, with /dev as the fallback when the working directory
// cannot be read or has no such entry.
std::string port_device_path(const std::string& name) {
#ifdef _WIN32
    return name;
#else
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path local = fs::current_path(error) / name;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as an
    // entry.
    if (!error && fs::symlink_status(local, error).type() != fs::file_type::not_found && !error) {
        return local.string();
    }
    return "/dev/" + name;
#endif
}
