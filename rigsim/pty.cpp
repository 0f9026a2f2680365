// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigsim/pty.hpp"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace {
constexpr int HANDLED_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2};

[[noreturn]] void fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void set_flag(int fd, int get, int set, int flag) {
    const int flags = fcntl(fd, get);
    if (flags < 0 || fcntl(fd, set, flags | flag) < 0) fail("fcntl");
}

int signal_write_fd = -1;

extern "C" void on_signal(int sig) {
    const int saved = errno;
    const auto byte = static_cast<char>(sig);
    if (write(signal_write_fd, &byte, 1) < 0) {
        // The pipe is full: a wake-up is already pending.
    }
    errno = saved;
}
}  // namespace

void Pty::stop_taking() const {
    if (tcflow(slave_, TCOOFF) < 0) fail("tcflow");
}

Pty::Pty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) fail("posix_openpt");
    try {
        if (grantpt(master_) < 0) fail("grantpt");
        if (unlockpt(master_) < 0) fail("unlockpt");
        const char* name = ptsname(master_);
        if (name == nullptr) fail("ptsname");
        slave_path_ = name;
        slave_ = open(name, O_RDWR | O_NOCTTY);
        if (slave_ < 0) fail("open " + slave_path_);
        // Raw: with echo on, every answer written to the master would come straight back as input.
        termios tio{};
        if (tcgetattr(slave_, &tio) < 0) fail("tcgetattr");
        cfmakeraw(&tio);
        cfsetispeed(&tio, B115200);
        cfsetospeed(&tio, B115200);
        if (tcsetattr(slave_, TCSANOW, &tio) < 0) fail("tcsetattr");
        set_flag(master_, F_GETFL, F_SETFL, O_NONBLOCK);
        set_flag(master_, F_GETFD, F_SETFD, FD_CLOEXEC);
        set_flag(slave_, F_GETFD, F_SETFD, FD_CLOEXEC);
    } catch (...) {
        if (slave_ >= 0) close(slave_);
        close(master_);
        throw;
    }
}

Pty::~Pty() {
    close(slave_);
    close(master_);
}

PortLink::PortLink(std::string name, std::string target)
    : name_(std::move(name)), target_(std::move(target)) {
    struct stat st {};
    if (lstat(name_.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        errno = EEXIST;
        fail(name_ + " exists and is not a link");
    }
    // Link under a temporary name and rename over the old link, so the name is never missing.
    const std::string temp = name_ + ".new" + std::to_string(getpid());
    unlink(temp.c_str());
    if (symlink(target_.c_str(), temp.c_str()) < 0) fail("symlink " + temp);
    if (rename(temp.c_str(), name_.c_str()) < 0) {
        const int saved = errno;
        unlink(temp.c_str());
        errno = saved;
        fail("rename to " + name_);
    }
}

PortLink::~PortLink() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink(name_.c_str(), buffer, sizeof buffer);
    if (length >= 0 && std::string(buffer, static_cast<std::size_t>(length)) == target_)
        unlink(name_.c_str());
}

std::string PortLink::absolute_path() const {
    if (name_.starts_with('/')) return name_;
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) return name_;
    return std::string(cwd) + "/" + name_;
}

SignalPipe::SignalPipe() {
    int fds[2];
    if (pipe(fds) < 0) fail("pipe");
    read_fd_ = fds[0];
    signal_write_fd = fds[1];
    for (const int fd : fds) {
        set_flag(fd, F_GETFL, F_SETFL, O_NONBLOCK);
        set_flag(fd, F_GETFD, F_SETFD, FD_CLOEXEC);
    }
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    for (const int sig : HANDLED_SIGNALS) {
        if (sigaction(sig, &action, nullptr) < 0) fail("sigaction");
    }
}

int SignalPipe::take() const {
    char byte = 0;
    return read(read_fd_, &byte, 1) == 1 ? byte : -1;
}

SignalPipe::~SignalPipe() {
    for (const int sig : HANDLED_SIGNALS) signal(sig, SIG_DFL);
    close(signal_write_fd);
    signal_write_fd = -1;
    close(read_fd_);
}
