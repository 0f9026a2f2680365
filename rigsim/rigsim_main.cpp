// selvane-rigsim: the simulated radio on a pseudo-terminal, linked under a port name in the working
// directory so the console (or any CI-V client) started there can open it like the real radio's port.

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "rigsim/pty.hpp"
#include "rigsim/sim_radio.hpp"

namespace {
constexpr const char* USAGE = "usage: selvane-rigsim [PORT] [--log FILE] [--quiet]\n";
constexpr int WRITE_STALL_MS = 500;  // answers nobody reads for this long are dropped

struct Args {
    std::string port = "COM3";
    std::optional<std::string> log_path;
    bool quiet = false;
};

std::optional<Args> parse_args(int argc, char** argv) {
    Args args;
    bool have_port = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--quiet") {
            args.quiet = true;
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

// "<epoch seconds with six decimals> <frame in hex>", flushed so a reader sees each frame at once.
void log_frame(std::FILE* log, const Bytes& frame) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(log, "%lld.%06ld %s\n", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000,
                 bytes_to_hex(frame).c_str());
    std::fflush(log);
}

// Returns false when a signal arrived while waiting for the client to take our answers.
bool write_answers(int master, int signal_fd, const Bytes& answers) {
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
        pollfd fds[] = {{master, POLLOUT, 0}, {signal_fd, POLLIN, 0}};
        const int ready = poll(fds, 2, WRITE_STALL_MS);
        if (ready < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        if (fds[1].revents != 0) return false;
        if (ready == 0) return true;  // nobody is reading: the radio talks into the void
    }
    return true;
}

void serve(const Pty& pty, const SignalPipe& signals, SimRadio& radio) {
    const int master = pty.master_fd();
    pollfd fds[] = {{signals.read_fd(), POLLIN, 0}, {master, POLLIN, 0}};
    std::uint8_t buffer[4096];
    while (true) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        if (fds[0].revents != 0) return;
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
        if (!write_answers(master, signals.read_fd(), answers)) return;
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
        SimRadio radio({.drift = !args->quiet});
        if (log) radio.set_frame_log([file = log.get()](const Bytes& frame) { log_frame(file, frame); });

        const SignalPipe signals;
        const Pty pty;
        const PortLink link(args->port, pty.slave_path());
        std::printf("selvane-rigsim: %s -> %s\n", link.absolute_path().c_str(), pty.slave_path().c_str());
        std::fflush(stdout);
        serve(pty, signals, radio);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "selvane-rigsim: %s\n", error.what());
        return 1;
    }
    return 0;
}
