// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "link/qt_serial_port.hpp"

// Modal boxes; tests record them instead of blocking.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void error(const std::string& title, const std::string& text) = 0;
    virtual void info(const std::string& title, const std::string& text) = 0;
    virtual void warning(const std::string& title, const std::string& text) = 0;
};

// Modal message boxes over the main window.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}
    void error(const std::string& title, const std::string& text) override;
    void info(const std::string& title, const std::string& text) override;
    void warning(const std::string& title, const std::string& text) override;

private:
    QWidget* parent_;
};

// Wall-clock time in seconds since the Unix epoch.
using WallClock = std::function<double()>;
double system_wall_clock();

// What the console is given from outside; each part left empty takes the real one.
struct Seams {
    std::shared_ptr<Dialogs> dialogs;
    WallClock clock = system_wall_clock;
    PortOpener open_port = open_qt_serial_port;
};
