// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr auto LOG_FILE = "rig_log.csv";
// Past this size the log is renamed to OLD_LOG_FILE (replacing the one before) and starts again.
inline constexpr auto OLD_LOG_FILE = "rig_log.1.csv";
inline constexpr std::size_t LOG_ROTATE_BYTES = 10'000'000;
// A row that says how many rows before it could not be written.
inline constexpr auto LOG_GAP_EVENT = "LOG_GAP";
// The same set again from one sharing program within this time writes no second row.
inline constexpr double LOG_REPEAT_SEC = 1.0;

// The event log in the working directory: whole rows or none, each in one write.
class EventLogWriter {
public:
    // Writes the header row into a new log; an existing one (even empty) is left alone.
    void ensure_header();
    // Appends one row: local time, event, details. A row that cannot be written is counted and reported
    // on standard error; the next row written is preceded by a LOG_GAP row with the count.
    void append(std::string_view event, std::string_view details);
    // Rows appended meanwhile come from this sharing program (a number no other connection of this run
    // has) at `now` (seconds); 0: the window's.
    void set_source(std::uint64_t program, double now);

private:
    bool repeated(std::string_view event, std::string_view details) const;

    std::size_t lost_ = 0;
    std::uint64_t source_ = 0;
    double now_ = 0.0;
    struct Row {
        std::uint64_t source;
        std::string event, details;
        double at;
    };
    std::optional<Row> last_;
};

// The console's one log.
EventLogWriter& event_log();

void ensure_log_header();
void log_event(std::string_view event, std::string_view details);

// The rows of one sharing program's request, for as long as this lives.
class RowsFromProgram {
public:
    RowsFromProgram(std::uint64_t program, double now) { event_log().set_source(program, now); }
    ~RowsFromProgram() { event_log().set_source(0, 0.0); }
    RowsFromProgram(const RowsFromProgram&) = delete;
    RowsFromProgram& operator=(const RowsFromProgram&) = delete;
};

// One CSV field: quoted, with quotes doubled, only when it holds a comma, a quote, CR or LF.
std::string csv_field(std::string_view text);
