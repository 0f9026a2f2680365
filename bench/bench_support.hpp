// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the end-to-end benchmarks share: wall time, the event loop run until something happens, series of
// milliseconds with their median and p99, resident memory, and a blocking NET rigctl client.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

inline double wall_seconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Runs the event loop until the condition holds; false after the limit.
template <typename Condition>
bool wait_for(Condition condition, double limit_sec = 10) {
    const double deadline = wall_seconds() + limit_sec;
    while (!condition()) {
        if (wall_seconds() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

inline void idle(double seconds) {
    wait_for([] { return false; }, seconds);
}

inline long resident_kib(const char* key = "VmRSS:") {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key)) return std::stol(line.substr(std::string(key).size()));
    }
    return 0;
}

// Milliseconds of one measurement, printed as a README table row.
struct Series {
    explicit Series(std::string label) : name(std::move(label)) {}
    std::string name;
    std::vector<double> ms;

    double at(double q) {
        std::sort(ms.begin(), ms.end());
        return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))];
    }
    void print() {
        if (ms.empty()) return std::printf("| %s | 0 | — | — | — | — |\n", name.c_str()), void();
        std::printf("| %s | %zu | %.1f | %.1f | %.1f | %.1f |\n", name.c_str(), ms.size(), at(0.5), at(0.99),
                    at(0), at(1));
    }
};

// A blocking protocol client.
class Line {
public:
    explicit Line(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        ok_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    ~Line() { ::close(fd_); }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    bool ok() const { return ok_; }
    void send(const std::string& text) {
        ok_ = ok_ && ::write(fd_, text.data(), text.size()) == ssize_t(text.size());
    }
    std::string line() {
        for (;;) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string got = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return got;
            }
            char chunk[4096];
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n <= 0) return {};
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // Ends the connection from another thread, so a blocked read or write returns.
    void shut() { ::shutdown(fd_, SHUT_RDWR); }

private:
    int fd_;
    bool ok_;
    std::string buffer_;
};
