// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/qt_serial_port.hpp"

#include <poll.h>

#include <QDeadlineTimer>
#include <QMetaEnum>
#include <QSerialPort>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "civ/civ_constants.hpp"
#include "link/open_failure.hpp"
#include "link/poll_wait.hpp"
#include "link/port_names.hpp"

namespace {

constexpr short HUNG_UP = POLLHUP | POLLERR | POLLNVAL;
constexpr qint64 LINE_BYTES_PER_SECOND = BAUD / 10;  // eight data bits, a start and a stop bit

class QtSerialPort final : public SerialPort {
public:
    explicit QtSerialPort(const std::string& port) {
        const std::string device = port_device_path(port);
        port_.setPortName(QString::fromStdString(device));
        port_.setBaudRate(BAUD);
        port_.setDataBits(QSerialPort::Data8);
        port_.setParity(QSerialPort::NoParity);
        port_.setStopBits(QSerialPort::OneStop);
        port_.setFlowControl(QSerialPort::NoFlowControl);
        // The port is not open here, so fail() skips its hang-up test and reports Qt's own error,
        // with the advice added.
        if (!port_.open(QIODevice::ReadWrite)) fail(open_failure_advice(port_.error(), device));
    }

    ~QtSerialPort() override { close(); }

    void drive_rts_dtr_off() override {
        drive_line([this] { return port_.setRequestToSend(false); });
        drive_line([this] { return port_.setDataTerminalReady(false); });
    }

    void write(std::span<const std::uint8_t> bytes) override {
        port_.clearError();
        const auto written =
            port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        if (written != static_cast<qint64>(bytes.size())) fail();
        const QDeadlineTimer deadline(WRITE_DEADLINE.count());
        while (port_.bytesToWrite() > 0) {
            if (port_.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) continue;
            if (port_.error() != QSerialPort::TimeoutError) fail();
            if (port_.isOpen() && hung_up()) port_went_away();
            throw LinkError(std::string(RADIO_NOT_READING_TEXT) + " (" + port_.portName().toStdString() +
                            ": nothing taken for " + std::to_string(WRITE_DEADLINE.count()) + " ms)");
        }
    }

    std::vector<std::uint8_t> read(std::size_t max_bytes, std::chrono::milliseconds timeout,
                                   const Doorbell& bell) override {
        const QDeadlineTimer deadline(timeout.count());
        const auto max = static_cast<qint64>(max_bytes);
        while (port_.bytesAvailable() < max && !deadline.hasExpired()) {
            const bool answered = port_.bytesAvailable() > 0;
            if (streaming_ && answered) {
                if (!wait_for_the_rest(max, deadline, bell)) break;
                continue;
            }
            const auto wait = answered ? std::min<qint64>(deadline.remainingTime(), READ_QUIET_GAP.count())
                                       : deadline.remainingTime();
            const Wake wake = wait_for_port_or_bell(static_cast<int>(wait), bell);
            if (wake == Wake::bell || (wake == Wake::timeout && answered)) break;
            if (wake == Wake::port) take_arrived_bytes();
        }
        const QByteArray data = port_.read(max);
        streaming_ = data.size() == max;
        return {data.begin(), data.end()};
    }

    void close() noexcept override {
        if (port_.isOpen()) port_.close();
    }

private:
    enum class Wake { port, bell, timeout };

    // A line that filled the last read streams (the scope's sweeps): rather than wake for each of its
    // bursts, the worker sleeps until the rest of the read can have come at the line's speed; the bell
    // still wakes it at once. False when the bell rang or nothing more came: the read ends.
    bool wait_for_the_rest(qint64 max, const QDeadlineTimer& deadline, const Doorbell& bell) {
        const qint64 had = port_.bytesAvailable();
        const qint64 line_ms = (max - had) * 1000 / LINE_BYTES_PER_SECOND + 1;
        if (bell.wait(std::chrono::milliseconds(std::min(deadline.remainingTime(), line_ms)))) return false;
        if (wait_for_port_or_bell(0, bell) != Wake::port) return false;
        take_arrived_bytes();
        return port_.bytesAvailable() > had;
    }

    // One poll() on the port and the bell: the worker sleeps in the kernel until either has something.
    Wake wait_for_port_or_bell(int timeout_ms, const Doorbell& bell) {
        pollfd fds[2] = {{static_cast<int>(port_.handle()), POLLIN, 0}, {bell.fd(), POLLIN, 0}};
        const int ready = poll_within(fds, std::chrono::milliseconds(timeout_ms));
        if (ready == -1) throw LinkError("ResourceError", "poll: " + std::string(std::strerror(errno)));
        // Asked first: a read after a hang-up can only report a stale error number.
        if ((fds[0].revents & HUNG_UP) != 0) port_went_away();
        // The port wins when both are ready, so arrived bytes are taken before the read gives way;
        // the bell stays rung for the next poll().
        if (fds[0].revents != 0) return Wake::port;
        return ready > 0 ? Wake::bell : Wake::timeout;
    }

    // Moves what the port has into QSerialPort's buffer. The far end gone shows here as an error: fail
    // at once, never spin on it.
    void take_arrived_bytes() {
        port_.clearError();
        if (port_.waitForReadyRead(0)) return;
        // poll() reported something to read, yet Qt got no bytes and no real error: that is taken
        // as the far end having closed.
        if (port_.error() == QSerialPort::NoError || port_.error() == QSerialPort::TimeoutError)
            port_went_away();
        fail();
    }

    [[noreturn]] void port_went_away() {
        throw LinkError("ResourceError", port_.portName().toStdString() + ": " + PORT_GONE_TEXT);
    }

    // A pseudo-terminal has no modem lines: that is nothing to drive, not a failure.
    template <typename Drive>
    void drive_line(Drive drive) {
        // Without this, an UnsupportedOperationError left by the RTS call could excuse a different
        // failure of the DTR call.
        port_.clearError();
        if (drive() || port_.error() == QSerialPort::UnsupportedOperationError) return;
        fail();
    }

    // A write or read on a port that has gone away fails with whatever error the driver picks.
    bool hung_up() {
        // No events are asked for: poll() reports a hang-up, an error or an invalid descriptor
        // regardless, and waiting bytes do not make it return a positive count.
        pollfd fd{static_cast<int>(port_.handle()), 0, 0};
        return poll_within(std::span(&fd, 1), std::chrono::milliseconds(0)) > 0 &&
               (fd.revents & HUNG_UP) != 0;
    }

    [[noreturn]] void fail(const std::string& advice = {}) {
        // Asked before Qt's error is read, because a vanished port can show up as different
        // errors; port_went_away() throws, so the lines below see only other failures.
        if (port_.isOpen() && hung_up()) port_went_away();
        const auto error = port_.error();
        const char* kind = QMetaEnum::fromType<QSerialPort::SerialPortError>().valueToKey(error);
        const std::string message = port_.portName().toStdString() + ": " + port_.errorString().toStdString();
        // valueToKey gives null for a value the enum does not name, hence the general kind.
        throw LinkError(kind ? kind : "SerialPortError", advice.empty() ? message : message + ". " + advice);
    }

    QSerialPort port_;
    bool streaming_ = false;
};

}  // namespace

std::unique_ptr<SerialPort> open_qt_serial_port(const std::string& port) {
    return std::make_unique<QtSerialPort>(port);
}
