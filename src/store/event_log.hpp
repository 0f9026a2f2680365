// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

inline constexpr auto LOG_FILE = "rig_log.csv";

// Writes the header row into a new "rig_log.csv" in the working directory; an existing one (even
// empty) is left alone.
void ensure_log_header();

// Appends one row: local time, event, details. A row that cannot be written is lost and reported on
// standard error; the operator sees nothing.
void log_event(std::string_view event, std::string_view details);

// One CSV field: quoted, with quotes doubled, only when it holds a comma, a quote, CR or LF.
std::string csv_field(std::string_view text);
