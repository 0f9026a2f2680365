// SPDX-License-Identifier: GPL-3.0-or-later
// selvane-rigsim: the simulated radio on a pseudo-terminal, linked under a port name in the working
// directory so the console (or any CI-V client) started there can open it like the real radio's port.

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "rigsim/front_panel.hpp"
#include "rigsim/line_noise.hpp"
#include "rigsim/paced_line.hpp"
#include "rigsim/pty.hpp"
#include "rigsim/scope_stream.hpp"
#include "rigsim/sim_radio.hpp"

namespace {
constexpr const char* USAGE =
    "usage: selvane-rigsim [PORT] [--log FILE] [--quiet] [--no-transceive] [--echo] [--tune-ms MS] "
    "[--lacks PAYLOAD]... [--scope] [--corrupt PERCENT]\n";
constexpr int WRITE_STALL_MS = 500;  // answers nobody reads for this long are dropped

struct Args {
    std::string port = "COM3";
    std::optional<std::string> log_path;
    bool quiet = false;
    bool transceive = true;
    bool echo = false;
    std::chrono::milliseconds tune_time = SimRadio::Options{}.tune_time;
    std::vector<Bytes> lacks;
    bool scope = false;  // the scope streams from the start, unasked
    double corrupt = 0;  // percent of the bytes sent that the line damages
};

std::optional<double> percent(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !(value >= 0 && value <= 100))
        return std::nullopt;
    return value;
}

std::optional<Bytes> hex_bytes(std::string_view text) {
    Bytes bytes;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        unsigned value = 0;
        const auto [end, error] =
            std::from_chars(text.data() + at, text.data() + std::min(at + 2, text.size()), value, 16);
        if (error != std::errc{} || end != text.data() + std::min(at + 2, text.size())) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(value));
        at += 2;
    }
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

std::optional<Args> parse_args(int argc, char** argv) {
    Args args;
    bool have_port = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--quiet") {
            args.quiet = true;
        } else if (arg == "--no-transceive") {
            args.transceive = false;
        } else if (arg == "--echo") {
            args.echo = true;
        } else if (arg == "--log" && i + 1 < argc) {
            args.log_path = argv[++i];
        } else if (arg == "--tune-ms" && i + 1 < argc) {
            const std::string_view ms = argv[++i];
            int value = 0;
            const auto [end, error] = std::from_chars(ms.data(), ms.data() + ms.size(), value);
            if (error != std::errc{} || end != ms.data() + ms.size() || value < 0) return std::nullopt;
            args.tune_time = std::chrono::milliseconds(value);
        } else if (arg == "--scope") {
            args.scope = true;
        } else if (arg == "--corrupt" && i + 1 < argc && percent(argv[i + 1])) {
            args.corrupt = *percent(argv[++i]);
        } else if (arg == "--lacks" && i + 1 < argc) {
            const auto command = hex_bytes(argv[++i]);
            if (!command) return std::nullopt;
            args.lacks.push_back(*command);
        } else if (!arg.starts_with('-') && !have_port) {
            args.port = arg;
            have_port = true;
        } else {
            return std::nullopt;
        }
    }
    return args;
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Epoch seconds with six decimals.
std::string log_timestamp() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%06ld", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000);
    return text;
}

// "<timestamp> <text>", flushed so a reader sees each line at once.
void log_line(std::FILE* log, const std::string& text) {
    if (!log) return;
    std::fprintf(log, "%s %s\n", log_timestamp().c_str(), text.c_str());
    std::fflush(log);
}

void write_answers(int master, const Bytes& answers) {
    std::size_t done = 0;
    while (done < answers.size()) {
        const ssize_t n = write(master, answers.data() + done, answers.size() - done);
        if (n >= 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            throw std::system_error(errno, std::generic_category(), "write");
        pollfd out{master, POLLOUT, 0};
        const int ready = poll(&out, 1, WRITE_STALL_MS);
        if (ready < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        if (ready == 0) return;  // nobody is reading: the radio talks into the void
    }
}

// The radio's side of the line: what it sends is damaged by the line noise, if any, and paced.
struct Line {
    PacedLine paced;
    LineNoise noise;
    void send(Bytes frames) {
        noise.damage(frames);
        paced.answer(std::move(frames));
    }
};

// What the operator does on the radio itself, from a control line or a signal (SIGUSR1 turns the dial up,
// SIGUSR2 steps the mode). The log notes what and when, so a benchmark can time how soon a console shows
// it; with transceive on the radio also tells the line at once.
void operate(std::string_view control, Line& line, SimRadio& radio, std::FILE* log) {
    const auto action = operate_front_panel(radio, control);
    if (!action) {
        std::fprintf(stderr, "selvane-rigsim: no such control: %.*s\n%s", static_cast<int>(control.size()),
                     control.data(), FRONT_PANEL_USAGE);
        return;
    }
    log_line(log, action->log);
    line.send(action->broadcast);
}

// Control lines from standard input. A line longer than any control is dropped whole.
class ControlLines {
public:
    // False once the input has ended.
    template <typename Handle>
    bool read_from(int fd, Handle handle) {
        char chunk[256];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0) return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
        if (n == 0) return false;
        for (const char c : std::string_view(chunk, static_cast<std::size_t>(n))) {
            if (c != '\n') {
                overlong_ |= line_.size() >= MAX_LINE;
                if (!overlong_) line_ += c;
                continue;
            }
            if (!overlong_) handle(line_);
            line_.clear();
            overlong_ = false;
        }
        return true;
    }

private:
    static constexpr std::size_t MAX_LINE = 64;
    std::string line_;
    bool overlong_ = false;
};

double epoch_seconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// How long poll() may sleep: until the line or the scope has something to do, or for good.
int poll_timeout(std::optional<std::chrono::milliseconds> a, std::optional<std::chrono::milliseconds> b) {
    if (!a && !b) return -1;
    return static_cast<int>(std::min(a.value_or(*b), b.value_or(*a)).count());
}

// Not the radio's own: its line stops reading, for good, while the port stays open.
constexpr std::string_view DEAF_CONTROL = "deaf";

// Serves the radio until a signal other than SIGUSR1 and SIGUSR2 arrives.
void serve(const Pty& pty, const SignalPipe& signals, SimRadio& radio, Line& line, std::FILE* log) {
    const int master = pty.master_fd();
    ScopeStream scope(radio, line.paced, line.noise, [log](const std::string& text) { log_line(log, text); });
    pollfd fds[] = {{signals.read_fd(), POLLIN, 0}, {master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    ControlLines controls;
    std::uint8_t buffer[4096];
    while (true) {
        const auto now = PacedLine::Clock::now();
        scope.feed(now, epoch_seconds());
        write_answers(master, line.paced.take(now));
        if (poll(fds, 3, poll_timeout(line.paced.next_take(now), scope.next_feed(now))) < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        if (fds[0].revents != 0) {
            const int sig = signals.take();
            if (sig != SIGUSR1 && sig != SIGUSR2) return;
            operate(sig == SIGUSR1 ? "up" : "mode", line, radio, log);
            continue;
        }
        if (fds[2].revents != 0) {
            const auto handle = [&](const std::string& text) {
                if (text != DEAF_CONTROL) return operate(text, line, radio, log);
                pty.stop_taking();
                fds[1].fd = -1;
                log_line(log, "DEAF");
            };
            // Input ended (or was never there): stop watching it, go on serving.
            if (!controls.read_from(STDIN_FILENO, handle)) fds[2].fd = -1;
            continue;
        }
        if (fds[1].revents == 0) continue;  // time for the line or the scope
        if ((fds[1].revents & POLLIN) == 0) {
            // Cannot happen while we hold the slave open; bail out rather than spin.
            throw std::runtime_error("pseudo-terminal hung up");
        }
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            throw std::system_error(errno, std::generic_category(), "read");
        }
        if (n == 0) throw std::runtime_error("pseudo-terminal closed");
        line.send(radio.receive(std::span(buffer, static_cast<std::size_t>(n))));
    }
}
}  // namespace

int main(int argc, char** argv) {
    const auto args = parse_args(argc, argv);
    if (!args) {
        std::fputs(USAGE, stderr);
        std::fputs(FRONT_PANEL_USAGE, stderr);
        return 2;
    }
    try {
        File log(nullptr, std::fclose);
        if (args->log_path) {
            log.reset(std::fopen(args->log_path->c_str(), "w"));
            if (!log) throw std::system_error(errno, std::generic_category(), "open " + *args->log_path);
        }
        SimRadio radio({.drift = !args->quiet,
                        .transceive = args->transceive,
                        .echo = args->echo,
                        .tune_time = args->tune_time,
                        .lacks = args->lacks});
        if (log)
            radio.set_frame_log(
                [file = log.get()](const Bytes& frame) { log_line(file, bytes_to_hex(frame)); });
        // The keyer's display: what it sends, on standard output and in the log.
        radio.set_keyer_display([file = log.get()](const std::string& line) {
            std::printf("selvane-rigsim: %s\n", line.c_str());
            std::fflush(stdout);
            log_line(file, line);
        });
        radio.scope().state().display = radio.scope().state().output = args->scope;
        Line line{{}, LineNoise(args->corrupt / 100, static_cast<std::uint32_t>(std::random_device{}()))};

        // Started in the background of a terminal, the program reads no controls rather than stopping.
        std::signal(SIGTTIN, SIG_IGN);
        const SignalPipe signals;
        const Pty pty;
        const PortLink link(args->port, pty.slave_path());
        std::printf("selvane-rigsim: %s -> %s\n", link.absolute_path().c_str(), pty.slave_path().c_str());
        std::fflush(stdout);
        serve(pty, signals, radio, line, log.get());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "selvane-rigsim: %s\n", error.what());
        return 1;
    }
    return 0;
}
