// SPDX-License-Identifier: GPL-3.0-or-later
// The "Radio Memories" window and a band key on an X server (run under xvfb-run), against the simulated
// radio program: pointer and keys come from the X server (xdotool), and the simulator's frame log and
// its front panel tell what the radio got and holds.
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>

#include "console/panels/radio_memories.hpp"
#include "console/rig_monitor_app.hpp"
#include "support/desktop_console.hpp"

namespace {
const std::string SET_10_116 = "FE FE 94 E0 05 00 60 11 10 00 FD";  // 10.116000 MHz
const std::string SET_CW_FIL2 = "FE FE 94 E0 06 03 02 FD";
const std::string SET_7_074 = "FE FE 94 E0 05 00 40 07 07 00 FD";

QPoint centre_of(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }
}  // namespace

class RadioMemoriesDesktopTest : public DesktopConsoleTest {
    Q_OBJECT

    RadioMemoriesWindow* memories = nullptr;

    static QPushButton* button_in(const QWidget* parent, const QString& text) {
        for (auto* b : parent->findChildren<QPushButton*>())
            if (b->text() == text && b->isVisible()) return b;
        return nullptr;
    }
    void click_button(const QWidget* parent, const QString& text) {
        auto* b = button_in(parent, text);
        QVERIFY2(b, qPrintable(text));
        x_click(centre_of(b));
    }
    QPoint row_point(int channel) {
        QTableWidget* table = memories->table;
        QTableWidgetItem* item = table->item(channel - 1, 1);
        table->scrollToItem(item);
        return table->viewport()->mapToGlobal(table->visualItemRect(item).center());
    }
    QString cell(int channel, int column) const { return memories->table->item(channel - 1, column)->text(); }
    bool reached(const std::string& frame, double since) { return sim->find(frame, since).has_value(); }

private slots:
    void initTestCase() { open_console(); }
    void cleanupTestCase() { close_console(); }

    void readTuneWriteAndABandKey() {
        const int main_height = window->height();
        click_button(window.get(), "Radio Memories");
        QTRY_VERIFY(app->radio_memories && app->radio_memories->isVisible());
        memories = app->radio_memories;
        QVERIFY(QTest::qWaitForWindowExposed(memories));
        QCOMPARE(window->height(), main_height);  // a window of its own

        click_button(memories, "Read");
        QTRY_COMPARE_WITH_TIMEOUT(memories->progress->value(), 101, 20000);
        QCOMPARE(cell(3, 1), QString("QRP CW"));
        QCOMPARE(cell(8, 1), QString("(blank)"));

        // A double-click on channel 3 tunes to it through the set paths: no memory-mode select.
        const double tuned = system_wall_clock();
        const QPoint row3 = row_point(3);
        QVERIFY(run("xdotool", {"mousemove", QString::number(row3.x()), QString::number(row3.y()), "click",
                                "--repeat", "2", "1"}));
        QTRY_VERIFY_WITH_TIMEOUT(reached(SET_CW_FIL2, tuned), 5000);
        QVERIFY(reached(SET_10_116, tuned));
        QVERIFY(sim->find(SET_10_116, tuned)->time <= sim->find(SET_CW_FIL2, tuned)->time);
        for (const auto& line : sim->log()) QVERIFY(!line.text.starts_with("FE FE 94 E0 08"));
        QTRY_COMPARE(app->cur.vfo_sel_hz, std::optional<std::int64_t>(10'116'000));

        // Write the VFO in use into blank channel 8 with a name typed from the keyboard; it is read back.
        x_click(row_point(8));
        QTRY_COMPARE(memories->table->currentRow(), 7);
        x_click(centre_of(memories->name_entry));
        QTRY_VERIFY(memories->name_entry->hasFocus());
        QVERIFY(run("xdotool", {"type", "--delay", "20", "E2E 8"}));
        QTRY_COMPARE(memories->name_entry->text(), QString("E2E 8"));
        const double wrote = system_wall_clock();
        click_button(memories, "Write");
        QTRY_COMPARE_WITH_TIMEOUT(cell(8, 1), QString("E2E 8"), 5000);
        QCOMPARE(cell(8, 2), QString("10.116000"));
        QVERIFY(sim->find_prefix("FE FE 94 E0 1A 00 00 08 00", wrote));
        QCOMPARE(sim->operate("show 8").text, std::string("CHANNEL 8 10116000 CW FIL2 E2E 8"));

        // A band key: 30 m keeps where the operator was, 40 m comes back from the radio's band stack.
        const double keyed = system_wall_clock();
        click_button(window.get(), "40m");
        QTRY_VERIFY_WITH_TIMEOUT(reached(SET_7_074, keyed), 5000);
        QVERIFY(reached("FE FE 94 E0 1A 01 04 01 00 60 11 10 00 03 02 00 00 08 85 00 08 85 FD", keyed));
        QTRY_COMPARE(app->cur.vfo_sel_hz, std::optional<std::int64_t>(7'074'000));
    }
};

QTEST_MAIN(RadioMemoriesDesktopTest)
#include "radio_memories_desktop_test.moc"
