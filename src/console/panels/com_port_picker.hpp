// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/vars.hpp"

class QLabel;
class QPushButton;
class QListWidget;
class QWidget;

inline constexpr std::string_view COM_PORT_CHOICES[] = {"COM1", "COM2", "COM3", "COM4",
                                                        "COM5", "COM6", "COM7", "COM8"};

// The serial ports present, upper-cased and sorted: the system's own, plus COMn entries in the
// working directory (a simulator's link) and in /dev (a udev link to a real radio). A listing that
// fails gives no ports.
std::vector<std::string> get_available_com_ports();

inline constexpr auto DEFAULT_PORT = "COM3";

// The COM port picker.
struct ComPortPickerState {
    TextVar var_com_port{DEFAULT_PORT};
    std::set<std::string> available_com_ports;
    QWidget* com_port_frame = nullptr;
    QLabel* com_port_value = nullptr;
    QPushButton* com_port_button = nullptr;
    QWidget* com_port_dropdown = nullptr;
    QListWidget* com_port_listbox = nullptr;
};
