// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSerialPort>
#include <string>

// What the operator can do about a port that would not open, in a sentence; empty when there is nothing
// to add to the platform's message (a busy port, any other failure, and Windows, whose texts say it).
std::string open_failure_advice(QSerialPort::SerialPortError error, const std::string& device_path);

// What happened when an open port goes away (the cable pulled, the radio switched off) and what to do.
inline constexpr auto PORT_GONE_TEXT =
    "the radio's port went away: is the radio on and plugged in? Then choose its port again.";
