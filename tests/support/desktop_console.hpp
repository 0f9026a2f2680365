// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "console/rig_monitor_app.hpp"
#include "console/seams.hpp"  // system_wall_clock(), the clock of the simulator's frame log
#include "support/sim_process.hpp"
#include "support/x_input.hpp"

// How the simulated radio and the console start.
struct DesktopSetup {
    QStringList sim_options = {};  // the simulator's own, such as --scope
    QByteArray defaults = {};      // the saved defaults the console starts from, when there are any
};

// The window's tests on an X server share this: the console's real window with the keyboard, in a
// folder of its own, against the simulator program.
class DesktopConsoleTest : public QObject {
protected:
    QTemporaryDir dir;
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<QMainWindow> window;
    RigMonitorApp* app = nullptr;

    // Returns once the window holds the keyboard and shows the radio's first frequency; a failure is the
    // calling test's.
    void open_console(const DesktopSetup& setup = {}) {
        QVERIFY(dir.isValid());
        QApplication::setStyle("Fusion");
        QDir::setCurrent(dir.path());
        if (!setup.defaults.isEmpty()) {
            QFile defaults(dir.filePath("rig_defaults.json"));
            QVERIFY(defaults.open(QIODevice::WriteOnly));
            defaults.write(setup.defaults);
        }
        sim = std::make_unique<SimProcess>(SELVANE_RIGSIM, dir.path(), "COM3", SimProcess::quiet,
                                           setup.sim_options);
        window = std::make_unique<QMainWindow>();
        app = new RigMonitorApp(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(run("xdotool", {"windowfocus", "--sync", QString::number(window->winId())}));
        QTRY_VERIFY(window->isActiveWindow());
        QTRY_VERIFY_WITH_TIMEOUT(app->cur.vfo_sel_hz.has_value(), 10000);
    }
    void close_console() {
        window.reset();
        sim.reset();
    }
};
