// SPDX-License-Identifier: GPL-3.0-or-later
// The console's window on an X server (run under xvfb-run), driven as an operator drives it: pointer
// clicks, the wheel and the space bar come from the X server through XTEST (xdotool), with key
// auto-repeat on, and the simulator program on a pseudo-terminal records what reaches the radio.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "console/rig_monitor_app.hpp"
#include "support/poll_table.hpp"
#include "support/sim_process.hpp"
#include "support/x_input.hpp"

namespace {
const QString TX_ON = "FE FE 94 E0 1C 00 01 FD";
const QString TX_OFF = "FE FE 94 E0 1C 00 00 FD";
const QString SWAP = "FE FE 94 E0 07 B0 FD";
const QString SELECT_A = "FE FE 94 E0 07 00 FD";
constexpr int HOLD_MS = 1200;  // long enough for the key to repeat
using Frames = QStringList;

double now() { return wall_now(); }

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

class DesktopInputTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<QMainWindow> window;
    RigMonitorApp* app = nullptr;

    // Frames other than polls that reached the radio since `since`.
    Frames commands_since(double since) {
        Frames found;
        for (const auto& line : sim->log()) {
            if (line.time >= since && !is_poll_frame_hex(line.text))
                found.push_back(QString::fromStdString(line.text));
        }
        return found;
    }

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
        QTest::qWait(300);  // the release settles, and anything it set off reaches the radio
        qApp->removeEventFilter(&presses);
        QVERIFY2(presses.count > 2, "the key did not repeat");
    }

    // One keying that lasted the whole hold, with `during` sent while it lasted, and nothing else.
    void expect_one_keying(double since, const Frames& during = {}) {
        QTRY_VERIFY(sim->find(TX_OFF.toStdString(), since).has_value());
        QCOMPARE(commands_since(since).join(", "), (Frames{TX_ON} + during + Frames{TX_OFF}).join(", "));
        QVERIFY(sim->find(TX_OFF.toStdString(), since)->time >= released - 0.01);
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
        QTRY_VERIFY(sim->find(TX_OFF.toStdString(), keyed).has_value());
        QCOMPARE(commands_since(keyed).join(", "), (Frames{TX_ON, TX_OFF}).join(", "));
        QVERIFY(sim->find(TX_OFF.toStdString(), keyed)->time < released);
        QVERIFY(sim->find(TX_OFF.toStdString(), keyed)->time >= taken);
        give_back();
        QTest::qWait(300);  // anything left to set off reaches the radio
        QCOMPARE(commands_since(keyed).join(", "), (Frames{TX_ON, TX_OFF}).join(", "));
        QVERIFY(!app->_desired_tx);
    }

    QWidget* titled(const QString& text) {
        for (auto* widget : window->findChildren<QWidget*>()) {
            if (widget->property("text").toString() == text) return widget;
        }
        return nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(run("xset", {"r", "on"}));
        QVERIFY(run("xset", {"r", "rate", "250", "30"}));
        QApplication::setStyle("Fusion");
        QDir::setCurrent(dir.path());
        sim = std::make_unique<SimProcess>(SELVANE_RIGSIM, dir.path());
        window = std::make_unique<QMainWindow>();
        app = new RigMonitorApp(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(run("xdotool", {"windowfocus", "--sync", QString::number(window->winId())}));
        QTRY_VERIFY(window->isActiveWindow());
        QTRY_VERIFY_WITH_TIMEOUT(app->cur.vfo_sel_hz.has_value(), 10000);
    }
    void init() {
        // A list left open by a failed case would take the next click.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    void cleanupTestCase() {
        window.reset();
        sim.reset();
    }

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
            QTest::qWait(300);  // a frame the click sends reaches the radio first
            hold_space_from_the_window();
        }
    }

    void returnInAFieldOrASpinBoxArrowGivesTheKeyboardBack() {
        auto* volume = app->levels_panel->findChild<QAbstractSpinBox*>();
        for (QWidget* field : {static_cast<QWidget*>(app->entry_target_freq), static_cast<QWidget*>(volume),
                               static_cast<QWidget*>(app->split_panel->findChild<QLineEdit*>())}) {
            click_into(field);
            const double since = now();
            QVERIFY(run("xdotool", {"key", "Return"}));
            expect_focus_on_window();
            QTRY_VERIFY(!commands_since(since).isEmpty());  // and the field's value went to the radio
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
        QTRY_VERIFY(app->_desired_tx);
        first_start = app->_tx_started_epoch;
        QVERIFY(run("xdotool", {"windowfocus", "--sync", QString::number(other.winId())}));
        QTRY_VERIFY(!app->_desired_tx);
        QTest::qWait(HOLD_MS / 2);
        returned = now();
        QVERIFY(run("xdotool", {"windowfocus", "--sync", QString::number(window->winId())}));
        QTRY_VERIFY(app->_desired_tx);
        QVERIFY(app->_tx_started_epoch > first_start);
        QTest::qWait(HOLD_MS / 2);
        released = now();
        QVERIFY(run("xdotool", {"keyup", "space"}));
        QTRY_VERIFY(!app->_desired_tx);
        QTRY_COMPARE(commands_since(keyed).join(", "), (Frames{TX_ON, TX_OFF, TX_ON, TX_OFF}).join(", "));
        QVERIFY(sim->find(TX_ON.toStdString(), returned)->time >= returned);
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
        keyboard.start("bash", {"-c",
                                "xdotool keydown space; sleep 2.5; xdotool key Return; sleep 1; "
                                "xdotool keyup space; sleep 0.5; xdotool keydown space; sleep 0.3; "
                                "xdotool keyup space"});
        bool box_open_under_the_key = false;
        QTimer::singleShot(2000,
                           [&] { box_open_under_the_key = QApplication::activeModalWidget() != nullptr; });
        QVERIFY(keyboard.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(keyboard.state() == QProcess::NotRunning, 10000);
        const double pressed_anew = now() - 0.3;
        QTest::qWait(300);
        app->var_tx_timeout_sec = "120";
        QVERIFY(box_open_under_the_key);
        QVERIFY(!QApplication::activeModalWidget());
        Frames until_pressed_anew, after;
        for (const auto& line : sim->log()) {
            if (line.time < keyed || is_poll_frame_hex(line.text)) continue;
            (line.time < pressed_anew - 0.1 ? until_pressed_anew : after)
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
