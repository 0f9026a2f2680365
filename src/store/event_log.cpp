// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/event_log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <iostream>
#include <optional>
#include <system_error>

namespace {
// Appends CSV rows to a log in the working directory, opening and closing it on each call and
// keeping no state in between. Both entry points share one append helper, which puts the header in
// front when it finds the file missing, so logging an event works without the header call. A
// failure travels back as text and ends on standard error.
constexpr auto ROW_END = "\r\n";
constexpr std::string_view HEADER_ROW = "timestamp_local,event,details\r\n";

std::string local_timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

void report_lost_row(std::string_view what) {
    std::cerr << "selvane: could not write " << LOG_FILE << ": " << what << '\n';
}

// Reads errno, so it has to run before another system call can overwrite it.
std::string reason_text() { return std::error_code(errno, std::generic_category()).message(); }

// Appends to the log, creating it with the header row first. Never blocks: a pipe or a device under
// the log's name is refused, not waited for. The reason when nothing was written.
std::optional<std::string> append_to_log(std::string_view rows) {
    struct stat before {};
    // Looked up before the open, because O_CREAT would make the file and hide that it still needs
    // its header.
    const bool missing = ::stat(LOG_FILE, &before) != 0 && errno == ENOENT;  // a dangling link too
    const int fd = ::open(LOG_FILE, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return reason_text();
    struct stat status {};
    std::optional<std::string> failure;
    if (::fstat(fd, &status) != 0) {
        failure = reason_text();
    } else if (!S_ISREG(status.st_mode)) {
        failure = "not a regular file";
    } else {
        // Header and row are joined into one write, so under O_APPEND another process's row does
        // not land between them.
        const std::string text = (missing ? std::string(HEADER_ROW) : std::string()) + std::string(rows);
        // With no rows and a file already there, zero bytes are written, which equals the text's
        // size and counts as success.
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written != static_cast<ssize_t>(text.size()))
            failure = written < 0 ? reason_text() : "short write";
    }
    ::close(fd);
    return failure;
}
}  // namespace

std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        // The text say "hi" comes out as "say ""hi""".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void ensure_log_header() {
    if (const auto failure = append_to_log("")) report_lost_row("header row (" + *failure + ")");
}

void log_event(std::string_view event, std::string_view details) {
    const std::string row =
        csv_field(local_timestamp()) + ',' + csv_field(event) + ',' + csv_field(details) + ROW_END;
    if (const auto failure = append_to_log(row))
        report_lost_row(std::string(event) + " row (" + *failure + ")");
}
