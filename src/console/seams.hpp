// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "link/qt_serial_port.hpp"

// Modal boxes; tests record them instead of blocking.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void error(const std::string& title, const std::string& text) = 0;
    virtual void info(const std::string& title, const std::string& text) = 0;
    virtual void warning(const std::string& title, const std::string& text) = 0;
    // A question with Yes and No; true for Yes. Seams that cannot ask answer No.
    virtual bool confirm(const std::string& /*title*/, const std::string& /*text*/) { return false; }
    // A file to read (save false) or to write; nothing when the operator cancels.
    virtual std::optional<std::string> choose_file(const std::string& /*title*/, bool /*save*/) {
        return std::nullopt;
    }
};

// Modal message boxes over the main window.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}
    void error(const std::string& title, const std::string& text) override;
    void info(const std::string& title, const std::string& text) override;
    void warning(const std::string& title, const std::string& text) override;
    bool confirm(const std::string& title, const std::string& text) override;
    std::optional<std::string> choose_file(const std::string& title, bool save) override;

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
