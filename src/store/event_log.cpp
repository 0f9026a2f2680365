#include "store/event_log.hpp"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {
constexpr auto ROW_END = "\r\n";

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

// False when the header row was due and could not be written.
bool write_header_if_missing() {
    std::error_code error;
    if (std::filesystem::symlink_status(LOG_FILE, error).type() != std::filesystem::file_type::not_found)
        return true;
    std::ofstream file(LOG_FILE, std::ios::binary);
    file << "timestamp_local,event,details" << ROW_END;
    return static_cast<bool>(file.flush());
}
}  // namespace

std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void ensure_log_header() {
    if (!write_header_if_missing()) report_lost_row("header row");
}

void log_event(std::string_view event, std::string_view details) {
    const bool header_written = write_header_if_missing();
    const std::string row =
        csv_field(local_timestamp()) + ',' + csv_field(event) + ',' + csv_field(details) + ROW_END;
    std::ofstream file(LOG_FILE, std::ios::binary | std::ios::app);
    file << row;
    // One line for the event, whichever of its two writes failed.
    if (!file.flush() || !header_written) report_lost_row(std::string(event) + " row");
}
