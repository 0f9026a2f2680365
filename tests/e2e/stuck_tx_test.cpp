// SPDX-License-Identifier: GPL-3.0-or-later
// Every way a keying can end puts TX OFF on the wire, checked on the simulated radio's own log.
#include <QTest>

#include "link/qt_serial_port.hpp"
#include "support/console_fixture.hpp"
#include "support/sim_process.hpp"

namespace {
const std::string TX_ON = "FE FE 94 E0 1C 00 01 FD";
const std::string TX_OFF = "FE FE 94 E0 1C 00 00 FD";

double wall_clock() { return system_wall_clock(); }
}  // namespace

class StuckTxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;
    double keyed_at = 0;

    // A console on the simulated radio's pty, keyed with the space bar once the radio has answered.
    void key() {
        console->window->show();
        QApplication::setActiveWindow(console->window.get());
        QVERIFY(QTest::qWaitForWindowActive(console->window.get()));
        QTRY_VERIFY_WITH_TIMEOUT(app->var_status.get() == "OK", 10000);
        keyed_at = wall_clock();
        QTest::keyPress(console->window.get(), Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(sim->find(TX_ON, keyed_at).has_value(), 5000);
    }
    void expect_tx_off() { QTRY_VERIFY_WITH_TIMEOUT(sim->find(TX_OFF, keyed_at).has_value(), 5000); }

private slots:
    void init() {
        console.reset();
        sim.reset();
        console = std::make_unique<ConsoleFixture>(open_qt_serial_port, [this](const QDir& dir) {
            sim = std::make_unique<SimProcess>(SELVANE_RIGSIM, dir.path());
        });
        app = console->app;
        key();
    }
    void cleanup() {
        console.reset();
        sim.reset();
    }

    void release() {
        QTest::keyRelease(console->window.get(), Qt::Key_Space);
        expect_tx_off();
    }

    void focusLoss() {
        app->btn_power_off->setFocus();
        expect_tx_off();
    }

    void timeoutWithAQuietRadio() {
        app->var_tx_timeout_sec = "5";
        console->now += 5;  // the console's clock; the quiet radio sends nothing new meanwhile
        expect_tx_off();
        QCOMPARE(console->dialogs->shown.size(), std::size_t{1});
    }

    void close() {
        console->window->close();
        QVERIFY(sim->find(TX_OFF, keyed_at).has_value());  // written before the close returned
    }

    void powerOffThenRelease() {
        app->on_power_off();  // as from the keyboard: a click would move the focus and unkey first
        QTRY_VERIFY(sim->find("FE FE 94 E0 18 00 FD", keyed_at).has_value());
        QVERIFY(!sim->find(TX_OFF, keyed_at));
        QTest::keyRelease(console->window.get(), Qt::Key_Space);
        expect_tx_off();
    }
};

QTEST_MAIN(StuckTxTest)
#include "stuck_tx_test.moc"
