// SPDX-License-Identifier: GPL-3.0-or-later
// The console's window on an X server (run under xvfb-run), driven as an operator drives it: pointer
// clicks, the wheel and the space bar come from the X server through XTEST (xdotool), with key
// auto-repeat on, and the simulator program on a pseudo-terminal records what reaches the radio.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "console/rig_monitor_app.hpp"
#include "support/captions.hpp"
#include "support/desktop_console.hpp"
#include "support/poll_table.hpp"
#include "support/tx_frames.hpp"

namespace {
const QString SWAP = "FE FE 94 E0 07 B0 FD";
const QString SELECT_A = "FE FE 94 E0 07 00 FD";
constexpr int HOLD_MS = 1200;  // long enough for the key to repeat
using Frames = QStringList;

double now() { return system_wall_clock(); }

// Counts space presses the window receives, auto-repeats included.
class SpacePresses : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
            ++count;
        return false;
    }
};
}  // namespace

class DesktopInputTest : public DesktopConsoleTest {
    Q_OBJECT

    // Frames other than polls that reached the radio since `since`.
    Frames commands_since(double since) { return sim->lines_since(since, is_poll_frame_hex); }

    static QPoint centre(QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

    static void click(QPoint at, int button = 1) { x_click(at, button); }

    // Holds the space bar, doing `meanwhile` halfway; notes when it was released.
    double released = 0;
    void hold_space(const std::function<void()>& meanwhile = [] {}) {
        SpacePresses presses;
        qApp->installEventFilter(&presses);
        QVERIFY(run("xdotool", {"keydown", "space"}));
        QTest::qWait(HOLD_MS / 2);
        meanwhile();
        QTest::qWait(HOLD_MS / 2);
        released = now();
        QVERIFY(run("xdotool", {"keyup", "space"}));
        QTRY_VERIFY(!app->keeper.holds(Holder::SpaceBar));  // the release settled
        QVERIFY(sim->barrier(now()) > 0);                   // and anything it set off reached the radio
        qApp->removeEventFilter(&presses);
        QVERIFY2(presses.count > 2, "the key did not repeat");
    }

    // One keying that lasted the whole hold, with `during` sent while it lasted, and nothing else.
    void expect_one_keying(double since, const Frames& during = {}) {
        QTRY_VERIFY(sim->find(TX_OFF, since).has_value());
        QCOMPARE(commands_since(since).join(", "), (Frames{TX_ON} + during + Frames{TX_OFF}).join(", "));
        QVERIFY(sim->find(TX_OFF, since)->time >= released - 0.01);
        QVERIFY(!QApplication::activePopupWidget());
    }

    // The keyboard is the window's: holding the bar is one keying, and it types into no field.
    void hold_space_from_the_window() {
        expect_focus_on_window();
        const auto texts = field_texts();
        const double keyed = now();
        hold_space();
        expect_one_keying(keyed);
        QCOMPARE(field_texts(), texts);
    }

    // The texts of every text field, to see that a keying typed nothing into a field left behind.
    QStringList field_texts() {
        QStringList texts;
        for (auto* field : window->findChildren<QLineEdit*>()) texts.push_back(field->text());
        return texts;
    }

    // Keyboard focus is the window's own, so the space bar keys and types nowhere.
    void expect_focus_on_window() { QTRY_COMPARE(QApplication::focusWidget(), window.get()); }

    // Clicks into a text field, as the operator does to edit it.
    void click_into(QWidget* field) {
        click(centre(field));
        QTRY_VERIFY(field->hasFocus());
    }

    // While the key is held, `take_keyboard` takes the keyboard from the window: one TX OFF at that
    // moment, and nothing at the later release; `give_back` undoes it.
    void keying_ends_when(const std::function<void()>& take_keyboard,
                          const std::function<void()>& give_back) {
        const double keyed = now();
        double taken = 0;
        hold_space([&] {
            taken = now();
            take_keyboard();
        });
        QTRY_VERIFY(sim->find(TX_OFF, keyed).has_value());
        QCOMPARE(commands_since(keyed).join(", "), (Frames{TX_ON, TX_OFF}).join(", "));
        QVERIFY(sim->find(TX_OFF, keyed)->time < released);
        QVERIFY(sim->find(TX_OFF, keyed)->time >= taken);
        give_back();
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(sim->barrier(now()) > 0);  // anything left to set off reached the radio
        QCOMPARE(commands_since(keyed).join(", "), (Frames{TX_ON, TX_OFF}).join(", "));
        QVERIFY(!app->keeper.keyed());
    }

    // The event log's last row, "EVENT,details".
    std::string last_log_row() const {
        QFile log(dir.filePath("rig_log.csv"));
        if (!log.open(QIODevice::ReadOnly)) return {};
        const auto rows = log.readAll().trimmed().split('\n');
        return rows.back().mid(20).trimmed().toStdString();  // after "YYYY-MM-DD HH:MM:SS,"
    }

    // Types into a field as the operator does: click into it, select what is there, type, Return.
    void type_into(QWidget* field, const QString& text) {
        click_into(field);
        QVERIFY(run("xdotool", {"key", "ctrl+a"}));
        QVERIFY(run("xdotool", {"type", "--", text}));
        QVERIFY(run("xdotool", {"key", "Return"}));
    }

    void pick(QComboBox* combo, int index) {
        click(centre(combo));
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto* list = combo->view();
        click(list->viewport()->mapToGlobal(list->visualRect(combo->model()->index(index, 0)).center()));
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    QWidget* titled(const QString& text) { return find_by_caption(window.get(), text); }

private slots:
    void initTestCase() {
        QVERIFY(run("xset", {"r", "on"}));
        QVERIFY(run("xset", {"r", "rate", "250", "30"}));
        open_console();
    }
    void init() {
        // A list left open by a failed case would take the next click.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    void cleanupTestCase() { close_console(); }

    void clickAButtonThenHoldSpace() {
        const double since = now();
        click_into(app->entry_target_freq);
        const auto selected = app->cur.vfo_sel_hz;
        click(centre(titled("Swap A↔B")));
        QTRY_VERIFY(sim->find(SWAP.toStdString(), since).has_value());
        QTRY_VERIFY(app->cur.vfo_sel_hz != selected);  // the target frequency has followed the swap
        hold_space_from_the_window();
    }

    void pickInAComboBoxThenHoldSpace() {
        QComboBox* filter = app->cmb_set_filter;
        click_into(app->entry_target_freq);
        click(centre(filter));
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto* list = filter->view();
        click(list->viewport()->mapToGlobal(list->visualRect(filter->model()->index(1, 0)).center()));
        QTRY_COMPARE(filter->currentText(), QString("FIL2"));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        hold_space_from_the_window();
        QCOMPARE(filter->currentText(), QString("FIL2"));
    }

    void clickTheCheckBoxTwiceThenHoldSpace() {
        auto* check = app->tx_timeout_panel->findChild<QCheckBox*>();
        const bool before = check->isChecked();
        click_into(app->tx_timeout_panel->findChild<QLineEdit*>());
        for (int i = 0; i < 2; ++i) {
            click(centre(check));
            QTRY_COMPARE(check->isChecked(), i == 0 ? !before : before);
            expect_focus_on_window();
        }
        hold_space_from_the_window();
        QCOMPARE(check->isChecked(), before);
    }

    void clickAButtonWhileHoldingSpace() {
        const double keyed = now();
        hold_space([&] { click(centre(app->btn_vfo_a)); });
        expect_one_keying(keyed, {SELECT_A});
    }

    // The operator corrects a field, then clicks what is not a text input: the bar keys only.
    void clickOutOfAFieldThenHoldSpace() {
        auto* volume = app->levels_panel->findChild<QAbstractSpinBox*>();
        const auto edge = [](QWidget* panel) { return panel->mapToGlobal(QPoint(4, panel->height() / 2)); };
        const std::vector<std::pair<QWidget*, QPoint>> cases{
            {app->entry_target_freq, centre(titled("Set Freq"))},
            {app->split_panel->findChild<QLineEdit*>(), centre(titled("Split:"))},
            {app->tx_timeout_panel->findChild<QLineEdit*>(), edge(app->tx_timeout_panel)},
            {volume, centre(app->levels_panel->findChild<QPushButton*>())},
            {app->mem_list, edge(app->memories_panel)},
        };
        for (const auto& [field, elsewhere] : cases) {
            click_into(field);
            click(elsewhere);
            expect_focus_on_window();
            QVERIFY(sim->barrier(now()) > 0);  // a frame the click sends reaches the radio first
            hold_space_from_the_window();
        }
    }

    void returnInAFieldOrASpinBoxArrowGivesTheKeyboardBack() {
        auto* volume = app->levels_panel->findChild<QAbstractSpinBox*>();
        // Each field's own set: the frequency, the volume's level, the split's TX frequency.
        const std::vector<std::pair<QWidget*, QString>> fields{
            {app->entry_target_freq, "FE FE 94 E0 05 "},
            {volume, "FE FE 94 E0 14 01 "},
            {app->split_panel->findChild<QLineEdit*>(), "FE FE 94 E0 25 01 "}};
        for (const auto& [field, sent] : fields) {
            click_into(field);
            const double since = now();
            QVERIFY(run("xdotool", {"key", "Return"}));
            expect_focus_on_window();
            QTRY_VERIFY(!commands_since(since).isEmpty());
            QVERIFY(sim->barrier(now()) > 0);
            QCOMPARE(commands_since(since).size(),
                     qsizetype{1});  // the field's value went to the radio, once
            QVERIFY2(commands_since(since).front().startsWith(sent),
                     qPrintable(commands_since(since).front()));
        }
        click_into(volume);
        click(volume->mapToGlobal(QPoint(volume->width() - 6, volume->height() / 4)));  // the up arrow
        QTRY_COMPARE(volume->text(), QString("51"));
        hold_space_from_the_window();
    }

    void contextMenuWhileKeyedUnkeys() {
        click_into(app->entry_target_freq);
        const QString before = app->entry_target_freq->text();
        keying_ends_when([&] { click(centre(app->entry_target_freq), 3); },
                         [&] {
                             QVERIFY(run("xdotool", {"key", "Escape"}));
                         });
        QTRY_VERIFY(!QApplication::activePopupWidget());
        app->entry_target_freq->setText(before);  // the blank typed while editing, as the field takes it
        click(centre(titled("Freq:")));
    }

    void comboBoxListWhileKeyedUnkeys() {
        keying_ends_when([&] { click(centre(app->cmb_set_filter)); },
                         [&] {
                             QVERIFY(run("xdotool", {"key", "Escape"}));
                         });
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // Another window takes the keyboard while the key is held; back in the window, the key's auto-repeat
    // keys again with a new start time.
    void anotherWindowWhileKeyedUnkeysAndTheStillHeldKeyKeysAgain() {
        QWidget other;
        other.setGeometry(20, 20, 200, 60);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        const double keyed = now();
        double returned = 0;
        std::optional<double> first_start;
        QVERIFY(run("xdotool", {"keydown", "space"}));
        QTRY_VERIFY(app->keeper.keyed());
        first_start = app->keeper.keying_began();
        QVERIFY(run("xdotool", {"windowfocus", "--sync", QString::number(other.winId())}));
        QTRY_VERIFY(!app->keeper.keyed());
        QTest::qWait(HOLD_MS / 2);
        returned = now();
        QVERIFY(run("xdotool", {"windowfocus", "--sync", QString::number(window->winId())}));
        QTRY_VERIFY(app->keeper.keyed());
        QVERIFY(app->keeper.keying_began() > first_start);
        QTest::qWait(HOLD_MS / 2);
        released = now();
        QVERIFY(run("xdotool", {"keyup", "space"}));
        QTRY_VERIFY(!app->keeper.keyed());
        QTRY_COMPARE(commands_since(keyed).join(", "), (Frames{TX_ON, TX_OFF, TX_ON, TX_OFF}).join(", "));
        QVERIFY(sim->find(TX_ON, returned)->time >= returned);
    }

    // Each control of the Receiver panel once, by pointer and keyboard: its frame reaches the radio with
    // the read of its value right behind it, its row is logged, the keyboard stays with the window, and
    // the panel shows what the radio then reports.
    void eachReceiverControlReachesTheRadioWithItsRow() {
        auto* panel = app->receiver_panel;
        const auto box = [&](const QString& text) { return find_by_caption<QCheckBox>(panel, text); };
        const auto spins = panel->findChildren<QAbstractSpinBox*>();
        auto* offset = panel->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        QWidget* clear = find_by_caption<QPushButton>(panel, "Clear");
        QVERIFY(box("NB") && spins.size() == 3 && offset && clear);
        const int scrolled = app->content.main_scroll->value();
        app->content.main_canvas->ensureWidgetVisible(panel);
        QTest::qWait(100);  // drawn where it now is
        const double began = now();
        struct Step {
            std::function<void()> operate;
            QString set;
            QString read;
            std::string row;
            std::function<bool()> shown;
        };
        const auto combo = [&](int which) { return app->receiver_choices[static_cast<std::size_t>(which)]; };
        const auto checked = [&](const QString& text) {
            return [&, text] { return box(text)->isChecked(); };
        };
        const Step steps[] = {
            {[&] { pick(combo(0), 1); }, "16 02 01", "16 02", "PREAMP,P.AMP1",
             [&] { return combo(0)->currentText() == "P.AMP1"; }},
            {[&] { pick(combo(1), 1); }, "11 20", "11", "ATT,20 dB",
             [&] { return combo(1)->currentText() == "20 dB"; }},
            {[&] { pick(combo(2), 0); }, "16 12 01", "16 12", "AGC,Fast",
             [&] { return combo(2)->currentText() == "Fast"; }},
            {[&] { click(centre(box("NB"))); }, "16 22 01", "16 22", "NB,ON", checked("NB")},
            {[&] { click(centre(box("NR"))); }, "16 40 01", "16 40", "NR,ON", checked("NR")},
            {[&] { click(centre(box("Auto Notch"))); }, "16 41 01", "16 41", "AUTO_NOTCH,ON",
             checked("Auto Notch")},
            {[&] { click(centre(box("Manual Notch"))); }, "16 48 01", "16 48", "MANUAL_NOTCH,ON",
             checked("Manual Notch")},
            {[&] { type_into(spins[0], "30"); }, "14 12 00 76", "14 12", "NB_LEVEL,30",
             [&] { return app->var_live_nb_level.get() == "30"; }},
            {[&] { type_into(spins[1], "100"); }, "14 06 02 55", "14 06", "NR_LEVEL,100",
             [&] { return app->var_live_nr_level.get() == "100"; }},
            {[&] { type_into(spins[2], "0"); }, "14 02 00 00", "14 02", "RF_GAIN,0",
             [&] { return app->var_live_rf_gain.get() == "0"; }},
            {[&] { click(centre(box("RIT"))); }, "21 01 01", "21 01", "RIT,ON", checked("RIT")},
            {[&] { click(centre(box("ΔTX"))); }, "21 02 01", "21 02", "DELTA_TX,ON", checked("ΔTX")},
            {[&] { type_into(offset, "-120"); }, "21 00 20 01 01", "21 00", "RIT_OFFSET,-120",
             [&] { return app->var_live_rit_offset.get() == "-120"; }},
            {[&] { click(centre(clear)); }, "21 00 00 00 00", "21 00", "RIT_OFFSET,0",
             [&] { return app->var_live_rit_offset.get() == "0"; }},
            {[&] { click(centre(box("Tuner"))); }, "1C 01 01", "1C 01", "TUNER,ON", checked("Tuner")},
            {[&] { click(centre(app->btn_tune)); }, "1C 01 02", "1C 01", "TUNE,",
             [&] { return app->btn_tune->text() == "Tuning…"; }},
        };
        for (const Step& step : steps) {
            const double since = now();
            step.operate();
            const auto frame = [](const QString& payload) {
                return ("FE FE 94 E0 " + payload + " FD").toStdString();
            };
            QTRY_VERIFY2(sim->find(frame(step.set), since).has_value(), qPrintable(step.set));
            QTRY_VERIFY2(sim->find(frame(step.read), sim->find(frame(step.set), since)->time).has_value(),
                         qPrintable(step.read));
            QTRY_COMPARE(last_log_row(), step.row);
            expect_focus_on_window();
            QTRY_VERIFY2(step.shown(), qPrintable(step.set));
        }
        // The radio transmits while it tunes: the TX indicator shows it; the tune ends by itself and the
        // console keyed nothing, so no TX frame of its own went out.
        QTRY_COMPARE(app->tx_label->text(), QString("TX"));
        QTRY_COMPARE_WITH_TIMEOUT(app->btn_tune->text(), QString("Tune"), 10000);
        QTRY_COMPARE(app->tx_label->text(), QString("RX"));
        QVERIFY(!sim->find(TX_ON, began) && !sim->find(TX_OFF, began));
        app->content.main_scroll->setValue(scrolled);
    }

    // "Timeout seconds" sends nothing, yet Return there hands the keyboard back all the same.
    void returnInTimeoutSecondsGivesTheKeyboardBack() {
        auto* seconds = app->tx_timeout_panel->findChild<QLineEdit*>();
        click_into(seconds);
        QVERIFY(run("xdotool", {"key", "Return"}));
        expect_focus_on_window();
        hold_space_from_the_window();  // no blank typed into the field
        QCOMPARE(seconds->text(), QString("120"));
    }

    // Something lying on the space bar through a TX timeout: the timeout's box opens under the held key,
    // whose auto-repeat must not press its button, and once Return has closed it the key keys nothing
    // more until it is let go and pressed anew.
    void spaceHeldThroughATimeoutKeysNothingMore() {
        expect_focus_on_window();
        app->var_tx_timeout_sec = "1";
        const double keyed = now();
        // The box holds the event loop of this test while it is open, so the keys come from a script.
        QProcess keyboard;
        // The script notes when it presses anew: on a loaded machine xdotool itself takes a while.
        const QString anew_file = dir.filePath("pressed_anew");
        keyboard.start("bash", {"-c",
                                "xdotool keydown space; sleep 2.5; xdotool key Return; sleep 1; "
                                "xdotool keyup space; sleep 0.5; date +%s.%N > \"$0\"; "
                                "xdotool keydown space; sleep 0.3; xdotool keyup space",
                                anew_file});
        bool box_open_under_the_key = false;
        QString tx_shown_in_the_box;
        QTimer::singleShot(2000, [&] {
            box_open_under_the_key = QApplication::activeModalWidget() != nullptr;
            tx_shown_in_the_box = app->tx_label->text();  // a second after TX OFF: the radio receives
        });
        QVERIFY(keyboard.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(keyboard.state() == QProcess::NotRunning, 10000);
        QFile anew(anew_file);
        QVERIFY(anew.open(QIODevice::ReadOnly));
        const double pressed_anew = anew.readAll().trimmed().toDouble();
        QTRY_VERIFY(!app->keeper.keyed());
        QVERIFY(sim->barrier(now()) > 0);
        app->var_tx_timeout_sec = "120";
        QVERIFY(box_open_under_the_key);
        QCOMPARE(tx_shown_in_the_box, QString("RX"));
        QVERIFY(!QApplication::activeModalWidget());
        Frames until_pressed_anew, after;
        for (const auto& line : sim->log()) {
            if (line.time < keyed || is_poll_frame_hex(line.text)) continue;
            (line.time < pressed_anew ? until_pressed_anew : after)
                .push_back(QString::fromStdString(line.text));
        }
        QCOMPARE(until_pressed_anew.count(TX_ON), 1);
        QVERIFY(until_pressed_anew.count(TX_OFF) >= 1);
        QCOMPARE(after.join(", "), (Frames{TX_ON, TX_OFF}).join(", "));
    }

    void oneWheelNotchScrollsThreeUnits() {
        window->setMinimumSize(0, 0);
        window->resize(1100, 500);  // shorter than the content
        QScrollBar* bar = app->content.main_scroll;
        QTRY_VERIFY(bar->maximum() > 3 * bar->singleStep());
        QCOMPARE(bar->value(), 0);
        click(centre(titled("Fine Tune")), 5);  // a notch down over a label
        QTRY_COMPARE(bar->value(), 3 * bar->singleStep());
        auto* volume = app->levels_panel->findChild<QAbstractSpinBox*>();
        const QString level = volume->text();
        click(centre(volume), 4);  // and up over a spin box, which keeps its value
        QTRY_COMPARE(bar->value(), 0);
        QCOMPARE(volume->text(), level);
    }
};

QTEST_MAIN(DesktopInputTest)
#include "desktop_input_test.moc"
