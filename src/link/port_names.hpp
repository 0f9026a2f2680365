// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Where a port name is opened: on Linux and macOS the working directory's entry of that name
// (a simulator's link) if there is one, else /dev/NAME; on Windows the name itself.
std::string port_device_path(const std::string& name);
