// SPDX-License-Identifier: GPL-3.0-or-later
// The CW Keyer on an X server (run under xvfb-run): text typed into "CW text" with keys from the X
// server, blanks included, and Return; the simulator program's frame log shows what reached the radio.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "civ/keyer.hpp"
#include "console/rig_monitor_app.hpp"
#include "cw/cw_text.hpp"
#include "support/desktop_console.hpp"
#include "support/tx_frames.hpp"

namespace {
QString text_frame(const std::string& text) {
    return QString::fromStdString(bytes_to_hex(cw_text_frame(text)));
}

// Frames the console wrote that are neither polls nor reads: sets, keyings and CW.
bool not_a_command(const std::string& line) {
    if (!line.starts_with("FE FE")) return true;  // the keyer's display
    const QString frame = QString::fromStdString(line);
    return !frame.startsWith("FE FE 94 E0 17") && !frame.startsWith("FE FE 94 E0 1C 00 0");
}
}  // namespace

class CwDesktopTest : public DesktopConsoleTest {
    Q_OBJECT

    QStringList keyings_since(double since) { return sim->lines_since(since, not_a_command); }

private slots:
    void initTestCase() {
        open_console();
        if (QTest::currentTestFailed()) return;
        app->send_mode("CW", "FIL2");
        app->set_cw_speed(cw_wpm_to_0_255(CW_WPM_MAX));
        QTRY_VERIFY_WITH_TIMEOUT(app->cur.vfo_sel_mode == "CW" && app->cur.key_speed_0_255 == 255, 10000);
        QCOMPARE(app->cur.break_in, std::optional<int>(BREAK_IN_SEMI));
    }
    void cleanupTestCase() { close_console(); }

    // The blanks typed key nothing; the text goes in two frames, the second only as the radio is about
    // to finish the first; Escape from anywhere in the window stops the keyer.
    void typedTextAndReturnReachTheRadioInOrder() {
        QLineEdit* field = app->cw_keyer.entry;
        field->ensurePolished();
        app->content.main_canvas->ensureWidgetVisible(field);
        x_click(field->mapToGlobal(field->rect().center()));
        QTRY_VERIFY(field->hasFocus());
        const double since = system_wall_clock();
        const std::string first = "CQ CQ CQ DE AB1CD AB1CD AB1CD ";
        QVERIFY(run("xdotool", {"type", "--delay", "30", "--", QString::fromStdString(first + "K")}));
        QTRY_COMPARE(field->text(), QString::fromStdString(first + "K"));
        QVERIFY(sim->barrier(system_wall_clock()) > 0);  // a TX ON the blanks set off has reached the radio
        QCOMPARE(keyings_since(since), QStringList{});
        QVERIFY(run("xdotool", {"key", "Return"}));
        QTRY_COMPARE(field->text(), QString());
        QVERIFY(field->hasFocus());  // the operator types on
        QTRY_VERIFY_WITH_TIMEOUT(sim->find(text_frame("K").toStdString(), since).has_value(), 20000);
        const auto first_written = sim->find(text_frame(first).toStdString(), since);
        QVERIFY(first_written.has_value());
        const double first_ends = first_written->time + cw_seconds(first, CW_WPM_MAX);
        QVERIFY(sim->find(text_frame("K").toStdString(), since)->time >=
                first_ends - CwPacer::LEAD_SEC - 0.05);
        QCOMPARE(keyings_since(since), (QStringList{text_frame(first), text_frame("K")}));

        QTRY_VERIFY_WITH_TIMEOUT(!app->keeper.holds(Holder::Cw), 10000);  // the K has gone
        const double escaped = system_wall_clock();
        QVERIFY(run("xdotool", {"type", "--", "PARIS PARIS"}));
        QVERIFY(run("xdotool", {"key", "Return", "Escape"}));
        QTRY_VERIFY(sim->find(CW_STOP_FRAME, escaped).has_value());
        QCOMPARE(keyings_since(escaped), (QStringList{text_frame("PARIS PARIS"), CW_STOP_FRAME}));
        QTRY_VERIFY(sim->find("CW STOP", escaped).has_value());
    }

    // Closing the window while text is on its way and the transmitter keyed: the keyer stops first,
    // then TX OFF, before the link goes.
    void closingWhileSendingStopsTheKeyerBeforeTxOff() {
        const double since = system_wall_clock();
        QVERIFY(app->key(Holder::SpaceBar));
        app->cw_keyer.var_cw_text = "TEST TEST TEST";
        app->on_cw_send();
        QTRY_VERIFY(sim->find(text_frame("TEST TEST TEST").toStdString(), since).has_value());
        window->close();
        QTRY_VERIFY(sim->find(TX_OFF, since).has_value());
        QCOMPARE(keyings_since(since),
                 (QStringList{TX_ON, text_frame("TEST TEST TEST"), CW_STOP_FRAME, TX_OFF}));
    }
};

QTEST_MAIN(CwDesktopTest)
#include "cw_desktop_test.moc"
