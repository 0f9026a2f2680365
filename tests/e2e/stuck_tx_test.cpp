// SPDX-License-Identifier: GPL-3.0-or-later
// Every way a keying can end puts TX OFF on the wire at once, even while another program floods the
// console with sets: checked on the simulated radio's own log.
#include <QCheckBox>
#include <QTest>

#include "civ/receiver.hpp"
#include "link/qt_serial_port.hpp"
#include "support/console_fixture.hpp"
#include "support/poll_table.hpp"
#include "support/share_client.hpp"
#include "support/sim_process.hpp"
#include "support/tx_frames.hpp"

namespace {
const std::string POWER_OFF = "FE FE 94 E0 18 00 FD";
const std::string SET_FREQ = "FE FE 94 E0 05 ";
constexpr int FLOOD_SETS = 2000;

double wall_clock() { return system_wall_clock(); }

enum class Ending {
    client_t0,
    client_drops,
    sharing_off,
    space_release,
    focus_loss,
    timeout,
    close,
    com_port_change,
    power_off
};
}  // namespace

Q_DECLARE_METATYPE(Ending)

class StuckTxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;
    std::unique_ptr<ShareClient> keyer, flooder;

    std::size_t flood_frames_between(double from, double to) {
        std::size_t count = 0;
        for (const auto& line : sim->log()) {
            if (line.time >= from && line.time < to && line.text.starts_with(SET_FREQ)) ++count;
        }
        return count;
    }

    // Does what ends the keying; the moment the console acts on it.
    double end_keying(Ending ending) {
        const double now = wall_clock();
        switch (ending) {
            case Ending::client_t0:
                keyer->socket().write("T 0\n");
                break;
            case Ending::client_drops:
                keyer->socket().abort();
                break;
            case Ending::sharing_off:
                app->share_panel->findChild<QCheckBox*>()->setChecked(false);
                break;
            case Ending::space_release:
                QTest::keyRelease(console->window.get(), Qt::Key_Space);
                return now + RigMonitorApp::SPACE_RELEASE_SETTLE_MS / 1000.0;  // a release waits that long
            case Ending::focus_loss:
                app->btn_power_off->setFocus();
                break;
            case Ending::timeout:
                app->var_tx_timeout_sec = "5";
                console->now += 5;
                app->check_transmit_limits();  // as the next tick does
                break;
            case Ending::close:
                console->window->close();
                break;
            case Ending::com_port_change:
                app->var_com_port = "COM4";  // no radio there
                app->on_com_port_selected();
                break;
            case Ending::power_off:
                app->on_power_off();  // as from the keyboard: a click would move the focus and unkey first
                break;
        }
        return now;
    }

private slots:
    void init() {
        console.reset();
        sim.reset();
        console = std::make_unique<ConsoleFixture>(open_qt_serial_port, [this](const QDir& dir) {
            // A tuner that never finishes, for the tune limit.
            sim = std::make_unique<SimProcess>(SELVANE_RIGSIM, dir.path(), "COM3", SimProcess::quiet,
                                               QStringList{"--tune-ms", "100000000"});
        });
        app = console->app;
        const quint16 port = free_port();
        app->var_share_port = std::to_string(port);
        app->share_panel->findChild<QCheckBox*>()->setChecked(true);
        keyer = std::make_unique<ShareClient>(port);
        flooder = std::make_unique<ShareClient>(port);
        QVERIFY(keyer->connected() && flooder->connected());
        console->window->show();
        QApplication::setActiveWindow(console->window.get());
        QVERIFY(QTest::qWaitForWindowActive(console->window.get()));
        QTRY_VERIFY_WITH_TIMEOUT(app->var_status.get() == "OK", 10000);
    }
    void cleanup() {
        keyer.reset();
        flooder.reset();
        console.reset();
        sim.reset();
    }

    void keyingEndsAtOnceBehindAFlood_data() {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<bool>("keyed_by_a_program");
        QTest::newRow("a program's T 0") << Ending::client_t0 << true;
        QTest::newRow("the program goes away") << Ending::client_drops << true;
        QTest::newRow("sharing turned off") << Ending::sharing_off << true;
        QTest::newRow("space released") << Ending::space_release << false;
        QTest::newRow("focus lost") << Ending::focus_loss << false;
        QTest::newRow("TX timeout, quiet radio") << Ending::timeout << false;
        QTest::newRow("window closed") << Ending::close << true;
        QTest::newRow("another COM port") << Ending::com_port_change << true;
        QTest::newRow("Power Off") << Ending::power_off << true;
    }
    void keyingEndsAtOnceBehindAFlood() {
        QFETCH(Ending, ending);
        QFETCH(bool, keyed_by_a_program);
        const double keyed_at = wall_clock();
        if (keyed_by_a_program) {
            QCOMPARE(keyer->ask("T 1"), QByteArray("RPRT 0\n"));
        } else {
            QTest::keyPress(console->window.get(), Qt::Key_Space);
        }
        QTRY_VERIFY_WITH_TIMEOUT(sim->find(TX_ON, keyed_at).has_value(), 5000);

        QByteArray flood;
        for (int i = 0; i < FLOOD_SETS / 2; ++i) flood += "F 7074000\nF 7075000\n";
        flooder->socket().write(flood);
        QTRY_VERIFY_WITH_TIMEOUT(flood_frames_between(keyed_at, wall_clock()) >= 20, 5000);

        const double acted = end_keying(ending);
        QTRY_VERIFY_WITH_TIMEOUT(sim->find(TX_OFF, keyed_at).has_value(), 5000);
        const double unkeyed = sim->find(TX_OFF, keyed_at)->time;
        QVERIFY2(flood_frames_between(acted, unkeyed) <= 1,
                 qPrintable(
                     QString("%1 of the flood's sets went first").arg(flood_frames_between(acted, unkeyed))));
        if (ending == Ending::timeout) QCOMPARE(console->dialogs->shown.size(), std::size_t{1});
        if (ending == Ending::close) {
            // What was queued behind it goes nowhere: once the port is let go and the line drained,
            // the radio has all the console wrote.
            QTRY_VERIFY_WITH_TIMEOUT(!app->link.worker_running(), 5000);
            QVERIFY(sim->line_drained());
            QCOMPARE(flood_frames_between(unkeyed, wall_clock()), std::size_t{0});
        }
        if (ending == Ending::power_off) {
            QTRY_VERIFY(sim->find(POWER_OFF, keyed_at).has_value());
            QVERIFY(sim->find(POWER_OFF, keyed_at)->time >= unkeyed);
        }
    }

    // A stuck tune is stopped at its limit, and while its box is open no program keys the radio.
    void tuneLimitRefusesKeyingsWhileItsBoxIsOpen() {
        app->var_tx_timeout_sec = "5";
        const double tuned_at = wall_clock();
        QCOMPARE(keyer->ask("G TUNE"), QByteArray("RPRT 0\n"));
        QTRY_VERIFY_WITH_TIMEOUT(app->cur.tuner == TUNER_TUNING, 10000);
        QByteArray answer_in_box;
        console->dialogs->while_open = [&] {
            QTRY_VERIFY_WITH_TIMEOUT(sim->find(TX_OFF, tuned_at).has_value(), 5000);  // with the box open
            answer_in_box = keyer->ask("T 1");
            // A poll written after the answer: a TX ON the T 1 queued would have gone out before it.
            const double answered = wall_clock();
            QTRY_VERIFY_WITH_TIMEOUT(sim->find(poll_frame_hex("03"), answered).has_value(), 5000);
            console->now += 6;  // past the TX timeout: nothing it must stop went out
            const double timed_out = wall_clock();
            QTRY_VERIFY_WITH_TIMEOUT(sim->find(poll_frame_hex("03"), timed_out).has_value(), 5000);
        };
        console->now += TransmitKeeper::TUNE_LIMIT_SEC;
        QTRY_VERIFY_WITH_TIMEOUT(!console->dialogs->shown.empty(), 5000);
        QCOMPARE(console->dialogs->shown.front().title, std::string("Tune"));
        QCOMPARE(answer_in_box, QByteArray("RPRT -9\n"));
        QVERIFY(!sim->find(TX_ON, tuned_at).has_value());
        QCOMPARE(keyer->ask("T 1"), QByteArray("RPRT 0\n"));  // the box gone, programs key again
        QTRY_VERIFY_WITH_TIMEOUT(sim->find(TX_ON, tuned_at).has_value(), 5000);
    }
};

QTEST_MAIN(StuckTxTest)
#include "stuck_tx_test.moc"
