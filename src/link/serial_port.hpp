// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/doorbell.hpp"

// A failure of the link; what() names its kind and carries the platform's message.
class LinkError : public std::runtime_error {
public:
    LinkError(const std::string& kind, const std::string& message)
        : std::runtime_error(kind + ": " + message) {}
    // A failure that says itself, without a kind.
    explicit LinkError(const std::string& what) : std::runtime_error(what) {}
};

// The longest a write may wait for the line to take its bytes: a radio that stops reading must not hold
// the worker, nor a TX OFF, for longer.
inline constexpr std::chrono::milliseconds WRITE_DEADLINE{1000};
inline constexpr auto RADIO_NOT_READING_TEXT = "the radio is not reading";

// Well above the gaps between the replies to polls sent 5 ms apart, well below a poll period.
inline constexpr std::chrono::milliseconds READ_QUIET_GAP{20};

// The few things the worker needs of a serial port. Every failure throws LinkError.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual void drive_rts_dtr_off() = 0;
    // Returns once every byte has been accepted; fails when that takes longer than WRITE_DEADLINE.
    virtual void write(std::span<const std::uint8_t> bytes) = 0;
    // Returns when max_bytes have arrived, when the line has stayed quiet for READ_QUIET_GAP after some
    // bytes came (the radio has answered everything asked), when the bell rings (a frame is waiting to
    // go out), or when the timeout has passed, possibly with nothing. Sleeps in the kernel meanwhile.
    virtual std::vector<std::uint8_t> read(std::size_t max_bytes, std::chrono::milliseconds timeout,
                                           const Doorbell& bell) = 0;
    virtual void close() noexcept = 0;
};

// Opens the named port at the link's settings, or throws LinkError.
using PortOpener = std::function<std::unique_ptr<SerialPort>(const std::string& port)>;
