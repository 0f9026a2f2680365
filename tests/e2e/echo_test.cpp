// SPDX-License-Identifier: GPL-3.0-or-later
// A radio with USB echo back on sends every frame back before its answer. The same operator session,
// run against the simulated radio with and without the echo, must send the same commands and leave the
// console showing the same state after each step.
#include <QTest>
#include <sstream>

#include "link/qt_serial_port.hpp"
#include "support/console_fixture.hpp"
#include "support/poll_table.hpp"
#include "support/rig_state_print.hpp"
#include "support/sim_process.hpp"
#include "support/tx_frames.hpp"

namespace {
const std::string FIRST_FAST_POLL = poll_frame_hex(FAST_POLLS.front());

// What the operator sees of the radio, without the times.
std::string shown(RigState state) {
    state.last_update_epoch = 0;
    std::ostringstream out;
    PrintTo(state, &out);
    return out.str();
}

struct Session {
    std::vector<std::string> mirror_after_each_step;
    std::vector<std::string> commands;  // every frame the radio received but the polls
    bool tx_shown_off_while_keyed = false;
};
}  // namespace

class EchoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<ConsoleFixture> console;

    // Waits until both poll cycles have come round since `since` and the console has merged the answers.
    // Until then the screen may differ: an echoed command already shows the value just asked for,
    // where without the echo a snapshot may still carry what the radio said before (split, for one,
    // is read on the slow cycle only).
    void settle_after(double since) {
        const std::string first_slow_poll = poll_frame_hex(SLOW_POLLS.front());
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                std::optional<double> slow;
                for (const auto& line : sim->log()) {
                    if (line.time < since) continue;
                    if (line.text == first_slow_poll && !slow) slow = line.time;
                    if (slow && line.text == FIRST_FAST_POLL && line.time > *slow) return true;
                }
                return false;
            }(),
            5000);
        // The worker put the slow cycle's answers before it wrote that fast poll: once the tick has
        // taken every snapshot, they are merged.
        QTRY_VERIFY(console->app->link.state_q().empty());
    }

    Session run(const QStringList& options) {
        Session session;
        console = std::make_unique<ConsoleFixture>(open_qt_serial_port, [&](const QDir& dir) {
            sim =
                std::make_unique<SimProcess>(SELVANE_RIGSIM, dir.path(), "COM3", SimProcess::quiet, options);
        });
        RigMonitorApp& app = *console->app;
        console->window->show();
        QApplication::setActiveWindow(console->window.get());
        [&] { QVERIFY(QTest::qWaitForWindowActive(console->window.get())); }();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(app.cur.split_on.has_value(), 10000); }();

        const std::vector<std::function<void()>> steps{
            [&] { app.var_target_freq_mhz = "7.074000", console->click(SET_FREQ_TEXT); },
            [&] { app.var_set_mode = "CW", app.var_set_filter = "FIL2", console->click(SET_MODE_TEXT); },
            [&] { console->click(TOGGLE_SPLIT_TEXT); },
            [&] { console->click(XFC_TEXT); },
            [&] { app.var_target_volume = "30", app.on_send_volume(); },
            [&] { console->click(SELECT_VFO_B_TEXT); },
            [&] { console->click(SWAP_VFO_TEXT); },
            [&] { app.var_tx_offset_hz = "1500", console->click(SET_TX_OFFSET_TEXT); },
            [&] {
                const double keyed = system_wall_clock();
                QTest::keyPress(console->window.get(), Qt::Key_Space);
                QTRY_VERIFY_WITH_TIMEOUT(app.cur.tx == true, 5000);
                // Held for two more fast cycles: the screen must go on showing the transmitter keyed.
                while (sim->log().back().time < keyed + 0.6) {
                    session.tx_shown_off_while_keyed |= app.cur.tx != true;
                    QTest::qWait(10);
                }
                QVERIFY(sim->find(TX_ON, keyed).has_value());
                QTest::keyRelease(console->window.get(), Qt::Key_Space);
            },
            [&] { console->click(SELECT_VFO_A_TEXT); },
        };
        for (const auto& step : steps) {
            step();
            settle_after(system_wall_clock());
            session.mirror_after_each_step.push_back(shown(app.cur));
        }
        for (const auto& line : sim->log()) {
            if (!is_poll_frame_hex(line.text)) session.commands.push_back(line.text);
        }
        console.reset();
        sim.reset();
        return session;
    }

private slots:
    void echoChangesNeitherTheCommandsNorTheScreen() {
        const Session plain = run({});
        const Session echoed = run({"--echo"});

        QCOMPARE(plain.mirror_after_each_step.size(), std::size_t{10});
        for (std::size_t i = 0; i < plain.mirror_after_each_step.size(); ++i) {
            QVERIFY2(echoed.mirror_after_each_step[i] == plain.mirror_after_each_step[i],
                     ("step " + std::to_string(i + 1) + "\n with echo: " + echoed.mirror_after_each_step[i] +
                      "\n without:   " + plain.mirror_after_each_step[i])
                         .c_str());
        }
        QCOMPARE(echoed.commands, plain.commands);
        QVERIFY(!plain.tx_shown_off_while_keyed);
        QVERIFY(!echoed.tx_shown_off_while_keyed);
    }
};

QTEST_MAIN(EchoTest)
#include "echo_test.moc"
