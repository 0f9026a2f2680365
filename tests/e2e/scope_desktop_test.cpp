// SPDX-License-Identifier: GPL-3.0-or-later
// The scope in the console's window on an X server (run under xvfb-run), against the simulated radio
// streaming its sweeps at the line's full rate: pointer, wheel and keys come from the X server (xdotool),
// and the simulator's frame log tells what reached the radio.
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "console/rig_monitor_app.hpp"
#include "console/scope/scope_display.hpp"
#include "support/desktop_console.hpp"
#include "support/poll_table.hpp"
#include "support/tx_frames.hpp"

namespace {
const QString SET_14_080 = "FE FE 94 E0 05 00 00 08 14 00 FD";  // 14.080000 MHz
constexpr int HOLD_MS = 1200;
const QColor TRACE("#fde725");

double now() { return system_wall_clock(); }

bool is_scope_read(const std::string& frame) {
    return frame.starts_with("FE FE 94 E0 27 1") && frame.size() == 23;
}
}  // namespace

class ScopeDesktopTest : public DesktopConsoleTest {
    Q_OBJECT

    // Frames that reached the radio since `since`, other than the polls and the scope's setting reads.
    QStringList commands_since(double since) {
        return sim->lines_since(since, [](const std::string& line) {
            return !line.starts_with("FE FE") || is_poll_frame_hex(line) || is_scope_read(line);
        });
    }
    std::optional<double> sent_at(const QString& frame, double since) {
        const auto line = sim->find(frame.toStdString(), since);
        return line ? std::optional(line->time) : std::nullopt;
    }

    static void click(QPoint at, int button = 1) { x_click(at, button); }

    // The column of the spectrum where its trace climbs highest: the strongest signal on the screen.
    int strongest_column() {
        const QImage image = app->scope_display->spectrum->grab().toImage();
        int best_x = -1, best_y = image.height();
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < best_y; ++y) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - TRACE.red()) + std::abs(c.green() - TRACE.green()) +
                        std::abs(c.blue() - TRACE.blue()) <
                    40) {
                    best_x = x, best_y = y;
                    break;
                }
            }
        }
        return best_x;
    }

private slots:
    void initTestCase() {
        QVERIFY(run("xset", {"r", "on"}));
        open_console(
            {.sim_options = {"--scope"}, .defaults = R"({"scope_on": true, "target_freq_step": "Fine"})"});
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY_WITH_TIMEOUT(app->scope_display->shown.has_value(), 10000);
    }
    void cleanupTestCase() { close_console(); }

    void aClickOnTheStrongestCarrierTunesToItAndLeavesTheKeyboardWithTheWindow() {
        QTRY_VERIFY_WITH_TIMEOUT(strongest_column() >= 0, 5000);
        const int x = strongest_column();
        app->entry_target_freq->setFocus(Qt::MouseFocusReason);  // the operator was editing the Freq field
        QTRY_VERIFY(app->entry_target_freq->hasFocus());
        const double since = now();
        SpectrumView* spectrum = app->scope_display->spectrum;
        click(spectrum->mapToGlobal(QPoint(x, spectrum->height() / 2)));
        QTRY_VERIFY_WITH_TIMEOUT(sent_at(SET_14_080, since).has_value(), 5000);
        QCOMPARE(commands_since(since), QStringList{SET_14_080});
        QTRY_COMPARE(QApplication::focusWidget(), window.get());
        QTRY_COMPARE(app->cur.vfo_sel_hz, std::optional<std::int64_t>(14'080'000));
    }

    void keyingWhileTheScopeStreamsPutsTxOnAndOffOnTheWireInOrder() {
        for (int i = 0; i < 3; ++i) {
            const QString text = app->entry_target_freq->text();
            const double pressed = now();
            QVERIFY(run("xdotool", {"keydown", "space"}));
            QTRY_VERIFY(sent_at(TX_ON, pressed).has_value());
            QTest::qWait(HOLD_MS);
            const double released = now();
            QVERIFY(run("xdotool", {"keyup", "space"}));
            QTRY_VERIFY(sent_at(TX_OFF, pressed).has_value());
            QCOMPARE(commands_since(pressed), (QStringList{TX_ON, TX_OFF}));
            QVERIFY(*sent_at(TX_ON, pressed) < released);
            QVERIFY(*sent_at(TX_OFF, pressed) >= released - 0.01);
            QCOMPARE(app->entry_target_freq->text(), text);  // no blank typed anywhere
        }
        QVERIFY(app->scope_display->shown->sweep.axis.centre_hz() == 14'080'000);  // the stream went on
    }

    void aWheelNotchOverTheWaterfallStepsTheVfoAndNoneWhileKeyed() {
        QScrollBar* bar = app->content.main_scroll;
        bar->setValue(0);
        WaterfallView* waterfall = app->scope_display->waterfall;
        const QPoint over = waterfall->mapToGlobal(QPoint(waterfall->width() / 3, waterfall->height() / 2));
        QTRY_COMPARE(app->var_target_freq_mhz.get(), std::string("14.080000"));
        QTRY_VERIFY(!app->keeper.transmitting());  // the last keying's end has been polled
        double since = now();
        click(over, 4);  // up: one Fine Tune step higher, as the arrow sends it
        const QString stepped = "FE FE 94 E0 05 00 10 08 14 00 FD";  // 14.081000 MHz
        QTRY_VERIFY_WITH_TIMEOUT(sent_at(stepped, since).has_value(), 5000);
        QCOMPARE(commands_since(since), QStringList{stepped});
        QCOMPARE(bar->value(), 0);  // the window did not scroll

        since = now();
        QVERIFY(run("xdotool", {"keydown", "space"}));
        QTRY_VERIFY(sent_at(TX_ON, since).has_value());
        click(over, 5);
        QVERIFY(run("xdotool", {"keyup", "space"}));
        QTRY_VERIFY(sent_at(TX_OFF, since).has_value());
        // TX frames go ahead of the rest: a notch's set would follow TX OFF, so the wire must move on past it.
        QVERIFY(sim->barrier(now()) > 0);
        QCOMPARE(commands_since(since).join(", "), (QStringList{TX_ON, TX_OFF}).join(", "));

        // Down, unkeyed: back where the other tests expect the radio. A notch the keeper still refuses (the
        // radio's receive not yet polled) sends nothing, so the notch is given until its frame goes out.
        since = now();
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // Again only while the last notch has left the target where it was: a second accepted
                // notch would leave 14.079.
                if (!app->keeper.transmitting() && app->var_target_freq_mhz.get() == "14.081000")
                    click(over, 5);
                return QTest::qWaitFor([&] { return sent_at(SET_14_080, since).has_value(); }, 1000);
            }(),
            10000);
        QCOMPARE(commands_since(since), QStringList{SET_14_080});
        QTRY_COMPARE(app->cur.vfo_sel_hz, std::optional<std::int64_t>(14'080'000));
    }

    void aSharingClientIsAnsweredWhileTheScopeStreams() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        app->var_share_port = std::to_string(probe.serverPort());
        probe.close();
        app->var_share_on = true;
        app->on_share_toggled();
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost,
                             static_cast<quint16>(std::stoi(app->var_share_port.get())));
        QVERIFY(client.waitForConnected(5000));
        for (int i = 0; i < 5; ++i) {
            client.write("f\n");
            QTRY_VERIFY(client.canReadLine());
            QCOMPARE(client.readLine(), QByteArray("14080000\n"));
        }
        app->var_share_on = false;
        app->on_share_toggled();
    }

    void draggingTheGripMakesTheScopeTaller() {
        ScopeGrip* grip = app->scope_display->grip;
        const int before = app->scope_display->views->height();
        const int chosen = app->var_scope_height;
        const QPoint at = grip->mapToGlobal(grip->rect().center());
        QVERIFY(
            run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "mousedown", "1",
                            "mousemove", QString::number(at.x()), QString::number(at.y() + 30), "mousemove",
                            QString::number(at.x()), QString::number(at.y() + 60), "mouseup", "1"}));
        QTRY_COMPARE(app->scope_display->views->height(), before + 60);
        QCOMPARE(app->var_scope_height, chosen + 60);
    }
};

QTEST_MAIN(ScopeDesktopTest)
#include "scope_desktop_test.moc"
