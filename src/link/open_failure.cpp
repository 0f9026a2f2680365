// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/open_failure.hpp"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {
constexpr auto NO_DEVICE_ADVICE =
    "No such device: is the radio on and plugged in, with Selvane's udev rule installed?";
constexpr auto NO_ACCESS_ADVICE =
    "No access to the port: install Selvane's package (its udev rule grants access) "
    "or join the dialout group and log in again.";
}  // namespace
#endif

std::string open_failure_advice([[maybe_unused]] QSerialPort::SerialPortError error,
                                [[maybe_unused]] const std::string& device_path) {
#ifndef _WIN32
    if (error == QSerialPort::DeviceNotFoundError) return NO_DEVICE_ADVICE;
    // The same error stands for a port that another program holds: only a refused access wants the cure.
    if (error == QSerialPort::PermissionError &&
        faccessat(AT_FDCWD, device_path.c_str(), R_OK | W_OK, AT_EACCESS) != 0 && errno == EACCES) {
        return NO_ACCESS_ADVICE;
    }
#endif
    return {};
}
