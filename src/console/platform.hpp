// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <string>

// Gives the process its own taskbar identity on Windows; nothing elsewhere. Failures are ignored.
void set_app_identity();

// The resource directory (built into the program) joined with a file name.
std::string resource_path(const std::string& filename);

// Sets the window icon from resource_path(filename); on failure prints one line to standard
// output and leaves the default icon.
void set_window_icon(QWidget& window, const std::string& filename);
