// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "link/serial_port.hpp"
#include "rigsim/sim_radio.hpp"

// A simulated radio behind the worker's port interface, without a pseudo-terminal: the port opener
// of tests. It records what the worker does to the port so tests can check order, not timing.
class InProcessRadio : public std::enable_shared_from_this<InProcessRadio> {
public:
    static std::shared_ptr<InProcessRadio> create(SimRadio::Options options = {});

    // Opens a port onto this radio under any name.
    PortOpener opener();

    // "open NAME", "lines off", "write <hex>", "read", "close", in the order they happened.
    std::vector<std::string> events() const;
    // Every later read or write fails, as when the cable is pulled.
    void unplug();
    // Every later write waits, as for a radio that stops reading its line, until the radio is unplugged.
    void stop_reading();
    // One sweep of the radio's scope on the line, as the radio sends it unasked while its scope streams.
    Sweep stream_sweep();

    template <typename F>
    auto with_radio(F f) {
        std::lock_guard lock(mutex_);
        return f(radio_);
    }

private:
    explicit InProcessRadio(SimRadio::Options options) : radio_(options) {}
    friend class InProcessPort;

    mutable std::mutex mutex_;
    std::condition_variable plug_pulled_;
    SimRadio radio_;
    Bytes pending_;  // answers not read yet
    std::vector<std::string> events_;
    bool unplugged_ = false;
    bool reading_ = true;
};
