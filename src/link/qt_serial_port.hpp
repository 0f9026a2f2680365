// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/serial_port.hpp"

// Opens a port name (see port_device_path) with QSerialPort at the link's settings; throws LinkError.
std::unique_ptr<SerialPort> open_qt_serial_port(const std::string& port);
