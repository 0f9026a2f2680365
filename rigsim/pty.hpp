// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A pseudo-terminal in raw mode. Its slave end is what a client opens as a serial port; we keep a slave
// descriptor of our own so the master never reports a hang-up while no client is connected.
class Pty {
public:
    Pty();  // throws std::system_error
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    int master_fd() const { return master_; }  // non-blocking
    // The line stops taking what the client writes, as a radio that no longer reads: its writes wait.
    void stop_taking() const;
    const std::string& slave_path() const { return slave_path_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slave_path_;
};

// A symbolic link `name` -> `target`, replacing an older link of that name; removed again on destruction
// unless something else has taken the name meanwhile.
class PortLink {
public:
    PortLink(std::string name, std::string target);  // throws std::system_error
    ~PortLink();
    PortLink(const PortLink&) = delete;
    PortLink& operator=(const PortLink&) = delete;

    std::string absolute_path() const;

private:
    std::string name_;
    std::string target_;
};

// Turns SIGINT, SIGTERM, SIGHUP, SIGUSR1 and SIGUSR2 into a readable descriptor, so the main loop can wait
// for them with poll() and the handlers do nothing but write the signal's number as one byte.
class SignalPipe {
public:
    SignalPipe();  // throws std::system_error
    ~SignalPipe();
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    int read_fd() const { return read_fd_; }
    // The next signal that arrived, or -1 when none is waiting.
    int take() const;

private:
    int read_fd_ = -1;
};
