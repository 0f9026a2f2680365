// selvane-rigsim: the simulated radio on a pseudo-terminal, linked under a port name in the working
// directory so the console (or any CI-V client) started there can open it like the real radio's port.

#include <poll.h>
#include <unistd.h>

#include <cerrno>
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

#include "civ/modes.hpp"
#include "rigsim/pty.hpp"
#include "rigsim/sim_radio.hpp"

namespace {
constexpr const char* USAGE =
    "usage: selvane-rigsim [PORT] [--log FILE] [--quiet] [--no-transceive] [--echo]\n";
constexpr int WRITE_STALL_MS = 500;  // answers nobody reads for this long are dropped
constexpr std::int64_t DIAL_STEP_HZ = 1000;

struct Args {
    std::string port = "COM3";
    std::optional<std::string> log_path;
    bool quiet = false;
    bool transceive = true;
    bool echo = false;
};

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

// "<timestamp> <frame in hex>", flushed so a reader sees each frame at once.
void log_frame(std::FILE* log, const Bytes& frame) {
    std::fprintf(log, "%s %s\n", log_timestamp().c_str(), bytes_to_hex(frame).c_str());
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

// What the operator does on the radio itself: SIGUSR1 turns the dial up 1 kHz, SIGUSR2 steps the mode.
// The log notes what and when, so a benchmark can time how soon a console shows it; with transceive on
// the radio also tells the line at once.
void operate_front_panel(int sig, int master, SimRadio& radio, std::FILE* log) {
    const Bytes broadcast = sig == SIGUSR1 ? radio.turn_dial(DIAL_STEP_HZ) : radio.step_mode();
    if (log) {
        const SimVfo& vfo = std::as_const(radio).selected();
        if (sig == SIGUSR1) {
            std::fprintf(log, "%s DIAL %lld\n", log_timestamp().c_str(), static_cast<long long>(vfo.hz));
        } else {
            std::fprintf(log, "%s MODE %s\n", log_timestamp().c_str(), mode_name_for_code(vfo.mode).c_str());
        }
        std::fflush(log);
    }
    write_answers(master, broadcast);
}

// Serves the radio until a signal other than SIGUSR1 and SIGUSR2 arrives.
void serve(const Pty& pty, const SignalPipe& signals, SimRadio& radio, std::FILE* log) {
    const int master = pty.master_fd();
    pollfd fds[] = {{signals.read_fd(), POLLIN, 0}, {master, POLLIN, 0}};
    std::uint8_t buffer[4096];
    while (true) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        if (fds[0].revents != 0) {
            const int sig = signals.take();
            if (sig != SIGUSR1 && sig != SIGUSR2) return;
            operate_front_panel(sig, master, radio, log);
            continue;
        }
        if ((fds[1].revents & POLLIN) == 0) {
            // Cannot happen while we hold the slave open; bail out rather than spin.
            if (fds[1].revents != 0) throw std::runtime_error("pseudo-terminal hung up");
            continue;
        }
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            throw std::system_error(errno, std::generic_category(), "read");
        }
        if (n == 0) throw std::runtime_error("pseudo-terminal closed");
        const Bytes answers = radio.receive(std::span(buffer, static_cast<std::size_t>(n)));
        write_answers(master, answers);
    }
}
}  // namespace

int main(int argc, char** argv) {
    const auto args = parse_args(argc, argv);
    if (!args) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    try {
        File log(nullptr, std::fclose);
        if (args->log_path) {
            log.reset(std::fopen(args->log_path->c_str(), "w"));
            if (!log) throw std::system_error(errno, std::generic_category(), "open " + *args->log_path);
        }
        SimRadio radio({.drift = !args->quiet, .transceive = args->transceive, .echo = args->echo});
        if (log) radio.set_frame_log([file = log.get()](const Bytes& frame) { log_frame(file, frame); });

        const SignalPipe signals;
        const Pty pty;
        const PortLink link(args->port, pty.slave_path());
        std::printf("selvane-rigsim: %s -> %s\n", link.absolute_path().c_str(), pty.slave_path().c_str());
        std::fflush(stdout);
        serve(pty, signals, radio, log.get());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "selvane-rigsim: %s\n", error.what());
        return 1;
    }
    return 0;
}
