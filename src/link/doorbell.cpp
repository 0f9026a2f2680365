// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/doorbell.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "link/poll_wait.hpp"

namespace {
// A pipe used as a flag: ring() puts a byte in, clear() drains it, and wait() polls the read end
// without taking anything out, so the bell stays rung until clear() is called. Both ends are
// non-blocking, so neither ringing a full pipe nor draining an empty one can hold up its caller.
void make_non_blocking(int fd) {
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) == -1 || fcntl(fd, F_SETFD, FD_CLOEXEC) == -1) {
        throw std::system_error(errno, std::generic_category(), "doorbell");
    }
}
}  // namespace

Doorbell::Doorbell() {
    int ends[2];
    if (pipe(ends) == -1) throw std::system_error(errno, std::generic_category(), "doorbell");
    read_end_ = ends[0];
    write_end_ = ends[1];
    make_non_blocking(read_end_);
    make_non_blocking(write_end_);
}

Doorbell::~Doorbell() {
    close(read_end_);
    close(write_end_);
}

void Doorbell::ring() noexcept {
    const char byte = 1;
    // A full pipe is a bell that is already rung.
    while (write(write_end_, &byte, 1) == -1 && errno == EINTR) {
    }
}

void Doorbell::clear() noexcept {
    char bytes[256];
    // Rings pile up as bytes, so one read may not empty the pipe: 300 rings take a read of 256 and
    // one of 44, then a third that finds nothing and ends the loop.
    for (;;) {
        const ssize_t n = read(read_end_, bytes, sizeof bytes);
        if (n <= 0 && !(n == -1 && errno == EINTR)) return;  // empty
    }
}

bool Doorbell::wait(std::chrono::milliseconds timeout) const noexcept {
    pollfd bell{read_end_, POLLIN, 0};
    return poll_within(std::span(&bell, 1), timeout) > 0;
}
