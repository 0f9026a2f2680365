// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/event_log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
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

// Opens the log for appending; a log past its size limit is set aside first and the new one gets the
// header. Never blocks: a pipe or a device under the log's name is refused, not waited for.
struct OpenLog {
    int fd = -1;
    bool missing = false;
    off_t size = 0;
    std::optional<std::string> failure;
};

OpenLog open_log() {
    OpenLog log;
    struct stat before {};
    log.missing = ::stat(LOG_FILE, &before) != 0 && errno == ENOENT;  // a dangling link too
    log.fd = ::open(LOG_FILE, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (log.fd < 0) {
        log.failure = reason_text();
        return log;
    }
    struct stat status {};
    if (::fstat(log.fd, &status) != 0) {
        log.failure = reason_text();
    } else if (!S_ISREG(status.st_mode)) {
        log.failure = "not a regular file";
    } else if (static_cast<std::uintmax_t>(status.st_size) >= LOG_ROTATE_BYTES &&
               ::rename(LOG_FILE, OLD_LOG_FILE) == 0) {
        ::close(log.fd);
        return open_log();
    }
    log.size = status.st_size;
    return log;
}

// Appends the rows in one write, creating the log with the header row first. A short write is cut back,
// so no half row stays for the next to run into. The reason when nothing was written.
std::optional<std::string> append_to_log(std::string_view rows) {
    OpenLog log = open_log();
    if (!log.failure) {
        const std::string text = (log.missing ? std::string(HEADER_ROW) : std::string()) + std::string(rows);
        const ssize_t written = ::write(log.fd, text.data(), text.size());
        if (written != static_cast<ssize_t>(text.size())) {
            log.failure = written < 0 ? reason_text() : "short write";
            if (written > 0 && ::ftruncate(log.fd, log.size) != 0)
                log.failure = "short write, " + reason_text();
        }
    }
    if (log.fd >= 0) ::close(log.fd);
    return log.failure;
}

std::string row(std::string_view event, std::string_view details) {
    return csv_field(local_timestamp()) + ',' + csv_field(event) + ',' + csv_field(details) + ROW_END;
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

void EventLogWriter::ensure_header() {
    if (const auto failure = append_to_log("")) report_lost_row("header row (" + *failure + ")");
}

void EventLogWriter::set_source(std::uint64_t program, double now) {
    source_ = program;
    now_ = now;
}

bool EventLogWriter::repeated(std::string_view event, std::string_view details) const {
    return source_ != 0 && last_ && last_->source == source_ && last_->event == event &&
           last_->details == details && now_ - last_->at < LOG_REPEAT_SEC;
}

void EventLogWriter::append(std::string_view event, std::string_view details) {
    if (repeated(event, details)) return;
    const std::string gap = lost_ > 0 ? row(LOG_GAP_EVENT, std::to_string(lost_)) : std::string();
    if (const auto failure = append_to_log(gap + row(event, details))) {
        ++lost_;
        report_lost_row(std::string(event) + " row (" + *failure + ")");
        return;
    }
    lost_ = 0;
    last_ = Row{source_, std::string(event), std::string(details), now_};
}

EventLogWriter& event_log() {
    static EventLogWriter log;
    return log;
}

void ensure_log_header() { event_log().ensure_header(); }

void log_event(std::string_view event, std::string_view details) { event_log().append(event, details); }
