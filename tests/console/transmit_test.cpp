// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "rigsim/in_process_radio.hpp"
#include "support/console_fixture.hpp"
#include "support/tx_frames.hpp"

namespace {
using Frames = std::vector<std::string>;
const RecordingDialogs::Box TIMEOUT_BOX{"warning", "TX Timeout", "TX was turned off by timeout safety."};
}  // namespace

class TransmitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;

    void open_window() {
        console->window->show();
        QApplication::setActiveWindow(console->window.get());
        QVERIFY(QTest::qWaitForWindowActive(console->window.get()));
    }
    QWidget* window() { return console->window.get(); }
    QLineEdit* seconds_entry() { return app->tx_timeout_panel->findChild<QLineEdit*>(); }
    // Presses Tab, as the operator would, until the control has the focus.
    void tab_to(QWidget* control) {
        for (int i = 0; i < 100 && !control->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(control->hasFocus());
    }
    // Runs the event loop until a timer started now, longer than a release's wait, has fired: a release
    // whose wait began before has had its effect by then, however slow the machine.
    static void past_a_release() {
        bool fired = false;
        QTimer::singleShot(2 * RigMonitorApp::SPACE_RELEASE_SETTLE_MS, Qt::PreciseTimer,
                           [&] { fired = true; });
        QTRY_VERIFY(fired);
    }
    void key(QEvent::Type type, QWidget* target, bool auto_repeat = false) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, " ", auto_repeat);
        QApplication::sendEvent(target, &event);
    }

private slots:
    void init() {
        console.reset();  // one console, one working directory at a time
        console = ConsoleFixture::settled();
        app = console->app;
    }
    void cleanup() { console.reset(); }

    void holdingTheSpaceBarIsOneKeying() {
        open_window();
        QTest::keyPress(window(), Qt::Key_Space);
        const double started = console->now;
        console->now += 1;
        for (int i = 0; i < 5; ++i) {
            key(QEvent::KeyRelease, window(), true);  // X11 sends repeats as release+press pairs,
            key(QEvent::KeyPress, window(), true);
            key(QEvent::KeyRelease, window());  // not always flagged as such
            key(QEvent::KeyPress, window());
        }
        QCOMPARE(console->take_frames(), Frames{TX_ON});
        QCOMPARE(app->keeper.keying_began(), std::optional<double>(started));
        past_a_release();
        QVERIFY(console->take_frames().empty());
        QTest::keyRelease(window(), Qt::Key_Space);
        QTRY_VERIFY(!app->keeper.holds(Holder::SpaceBar));
        QCOMPARE(console->take_frames(), Frames{TX_OFF});
        QTest::keyRelease(window(), Qt::Key_Space);
        QVERIFY(console->take_frames().empty());
    }

    void spaceInAnEntryTypesTheBlankAndKeys() {
        open_window();
        QLineEdit* entry = seconds_entry();
        entry->setFocus();
        QTRY_VERIFY(entry->hasFocus());
        QTest::keyPress(entry, Qt::Key_Space);
        QCOMPARE(entry->text(), QString("120 "));
        QCOMPARE(console->take_frames(), Frames{TX_ON});
        QTest::keyRelease(entry, Qt::Key_Space);
        QTRY_VERIFY(!app->keeper.holds(Holder::SpaceBar));
        QCOMPARE(console->take_frames(), Frames{TX_OFF});
    }

    void focusLossWhileHeldUnkeysOnce() {
        open_window();
        QLineEdit* entry = seconds_entry();
        entry->setFocus();
        QTRY_VERIFY(entry->hasFocus());
        QTest::keyPress(entry, Qt::Key_Space);
        app->btn_live_selected->setFocus();  // another widget of the window
        QCOMPARE(console->take_frames(), (Frames{TX_ON, TX_OFF}));
        QTest::keyRelease(app->btn_live_selected, Qt::Key_Space);
        past_a_release();  // past the moment a release unkeys
        QVERIFY(console->take_frames().empty());
        QVERIFY(!app->keeper.keyed());
    }

    void stillHeldKeyKeysAgainAfterAFocusLoss() {
        open_window();
        QTest::keyPress(window(), Qt::Key_Space);
        app->btn_live_selected->setFocus();
        QCOMPARE(console->take_frames(), (Frames{TX_ON, TX_OFF}));
        console->now += 3;
        key(QEvent::KeyPress, app->btn_live_selected, true);  // the key's auto-repeat
        QCOMPARE(console->take_frames(), Frames{TX_ON});
        QCOMPARE(app->keeper.keying_began(), std::optional<double>(console->now));
        key(QEvent::KeyPress, app->btn_live_selected, true);
        QVERIFY(console->take_frames().empty());
        QTest::keyRelease(app->btn_live_selected, Qt::Key_Space);
        QTRY_VERIFY(!app->keeper.holds(Holder::SpaceBar));
        QCOMPARE(console->take_frames(), Frames{TX_OFF});
    }

    void spaceReleasedInAnotherWindowOrTheTimeoutBoxUnkeys() {
        open_window();
        QWidget other;  // a menu, a list or another window of the application
        QTest::keyPress(window(), Qt::Key_Space);
        key(QEvent::KeyRelease, &other);
        key(QEvent::KeyPress, &other);  // an auto-repeat pair, unflagged, ends nothing
        past_a_release();
        QCOMPARE(console->take_frames(), Frames{TX_ON});
        key(QEvent::KeyRelease, &other);
        QTRY_VERIFY(!app->keeper.holds(Holder::SpaceBar));
        QCOMPARE(console->take_frames(), Frames{TX_OFF});

        QTest::keyPress(window(), Qt::Key_Space);
        console->dialogs->while_open = [&] {  // released in the box
            key(QEvent::KeyRelease, &other);
            past_a_release();
        };
        console->now += 120;
        app->pump_queue();
        QVERIFY(!app->keeper.holds(Holder::SpaceBar));
        QCOMPARE(console->take_frames(), (Frames{TX_ON, TX_OFF}));
        QTest::keyPress(window(), Qt::Key_Space);  // pressed anew: a new keying
        QCOMPARE(console->take_frames(), Frames{TX_ON});
    }

    // Something lying on the bar through a timeout keys nothing more, wherever the keyboard went meanwhile.
    void aKeyHeldThroughATimeoutKeysNothingUntilPressedAnew() {
        for (const bool box_took_the_keyboard : {false, true}) {
            init();
            open_window();
            QTest::keyPress(window(), Qt::Key_Space);
            if (box_took_the_keyboard) console->dialogs->while_open = [&] { app->on_focus_out(); };
            console->now += 120;
            app->pump_queue();
            QCOMPARE(std::ranges::count(console->take_frames(), TX_ON), 1);
            for (int i = 0; i < 3; ++i) {  // the key's auto-repeat reaches the window again
                key(QEvent::KeyRelease, window(), i % 2 == 0);
                key(QEvent::KeyPress, window(), i % 2 == 0);
            }
            past_a_release();
            QCOMPARE(std::ranges::count(console->take_frames(), TX_ON), 0);
            QTest::keyRelease(window(), Qt::Key_Space);
            QTRY_VERIFY(!app->keeper.holds(Holder::SpaceBar));
            past_a_release();
            console->take_frames();
            QTest::keyPress(window(), Qt::Key_Space);
            QCOMPARE(console->take_frames(), Frames{TX_ON});
        }
    }

    void theBarNeverPressesABoxsButtonReturnAndEscapeDo() {
        for (const auto key_that_closes : {Qt::Key_Return, Qt::Key_Escape}) {
            QMessageBox box(QMessageBox::Warning, "TX Timeout", "TX was turned off by timeout safety.",
                            QMessageBox::Ok, window());
            box.setEscapeButton(QMessageBox::Ok);
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QAbstractButton* ok = box.button(QMessageBox::Ok);
            ok->setFocus();
            QSignalSpy pressed(&box, &QMessageBox::buttonClicked);
            QTest::keyClick(ok, Qt::Key_Space);
            QCOMPARE(pressed.count(), 0);
            QVERIFY(box.isVisible());
            QTest::keyClick(ok, key_that_closes);
            QTRY_VERIFY(!box.isVisible());
        }
    }

    void spaceOnAControlReachedWithTabOnlyKeys() {
        open_window();
        QCOMPARE(QApplication::focusWidget(), window());  // no control holds the focus at start
        QCheckBox* check = app->tx_timeout_panel->findChild<QCheckBox*>();
        const auto name_before = app->var_mem_name.get();
        for (QWidget* control :
             {static_cast<QWidget*>(app->cmb_set_filter), static_cast<QWidget*>(check),
              static_cast<QWidget*>(console->button("Swap A↔B")), static_cast<QWidget*>(app->mem_list)}) {
            tab_to(control);
            QTest::keyPress(control, Qt::Key_Space);
            key(QEvent::KeyPress, control, true);
            QTest::keyRelease(control, Qt::Key_Space);
            QTRY_VERIFY(!app->keeper.holds(Holder::SpaceBar));
            QCOMPARE(console->take_frames(), (Frames{TX_ON, TX_OFF}));  // no swap
            QVERIFY(!QApplication::activePopupWidget());                // no list opened
            QVERIFY(control->hasFocus());
        }
        QVERIFY(check->isChecked());
        QVERIFY(app->mem_list->selectedItems().isEmpty());  // no memory picked
        QCOMPARE(app->var_mem_name.get(), name_before);
    }

    void returnOperatesAControlReachedWithTab() {
        open_window();
        QPushButton* swap = console->button("Swap A↔B");
        swap->setFocus(Qt::TabFocusReason);
        QTest::keyClick(swap, Qt::Key_Return);
        QCOMPARE(console->take_frames(), Frames{"FE FE 94 E0 07 B0 FD"});
        QCheckBox* check = app->tx_timeout_panel->findChild<QCheckBox*>();
        check->setFocus(Qt::TabFocusReason);
        QTest::keyClick(check, Qt::Key_Return);
        QVERIFY(!app->var_tx_timeout_enabled.get());
    }

    // The box waits for the operator, the window does not: it shows the radio's snapshots meanwhile.
    // The console's own tick opens the box here (a tick run by hand would leave the console's running).
    void theDisplayFollowsTheRadioWhileTheTimeoutBoxIsOpen() {
        console.reset();
        console = std::make_unique<ConsoleFixture>();
        app = console->app;
        QTRY_VERIFY(!app->link.worker_running());
        QTRY_VERIFY(app->var_status.get().starts_with("ERROR"));  // the start-up statuses have been shown
        app->link.state_q().put(radio_state([](RigState& s) { s.tx = true, s.po_meter_0_255 = 214; }));
        QTRY_COMPARE(app->tx_label->text(), QString("TX"));
        app->on_space_down();
        QString shown_in_the_box;
        std::size_t boxes_in_the_box = 0;
        console->dialogs->while_open = [&] {
            app->link.state_q().put(radio_state([](RigState& s) { s.tx = false, s.po_meter_0_255 = 0; }));
            // The box's own event loop runs the ticks: one has shown the snapshot, and opened no second box.
            (void)QTest::qWaitFor([&] { return app->tx_label->text() == "RX"; }, 5000);  // checked below
            shown_in_the_box = app->tx_label->text();
            boxes_in_the_box = console->dialogs->shown.size();
        };
        console->now += 120;
        QTRY_COMPARE(console->dialogs->shown, std::vector{TIMEOUT_BOX});
        QCOMPARE(shown_in_the_box, QString("RX"));
        QCOMPARE(boxes_in_the_box, 1u);
    }

    void timeoutTurnsTransmitOffEvenWithoutSnapshots() {
        struct Case {
            const char* seconds;
            double fires_after;  // negative: never
        };
        const Case cases[] = {{"120", 120}, {"abc", 120}, {"", 120},   {"30.5", 30.5}, {" 45 ", 45},
                              {"0", 0},     {"-5", 0},    {"inf", -1}, {"nan", 120},   {"1e1", 10}};
        for (const auto& c : cases) {
            init();
            app->var_tx_timeout_sec = c.seconds;
            app->on_space_down();
            const double start = console->now;
            console->take_frames();
            if (c.fires_after > 0) {
                console->now = start + c.fires_after - 0.01;
                app->pump_queue();  // no snapshot: the check runs all the same
                QVERIFY2(console->take_frames().empty(), c.seconds);
            }
            console->now = start + (c.fires_after < 0 ? 1e9 : c.fires_after);
            app->pump_queue();
            if (c.fires_after < 0) {
                QVERIFY2(console->take_frames().empty() && console->dialogs->shown.empty(), c.seconds);
            } else {
                QCOMPARE(console->take_frames(), Frames{TX_OFF});
                QCOMPARE(console->dialogs->shown, std::vector{TIMEOUT_BOX});
            }
        }
    }

    void timedOutKeyStillHeldThenReleasedAndPressedAgain() {
        open_window();
        QTest::keyPress(window(), Qt::Key_Space);
        console->now += 120;
        app->link.state_q().put(RigState::with_status("OK"));  // with a snapshot too
        app->pump_queue();
        QCOMPARE(console->take_frames(), (Frames{TX_ON, TX_OFF}));
        key(QEvent::KeyPress, window(), true);
        QVERIFY(!app->keeper.may_hold(Holder::SpaceBar));
        QTest::keyRelease(window(), Qt::Key_Space);
        QTRY_VERIFY(app->keeper.may_hold(Holder::SpaceBar));
        QVERIFY(console->take_frames().empty());  // the bar keyed nothing since the timeout
        console->now += 5;
        QTest::keyPress(window(), Qt::Key_Space);
        QCOMPARE(console->take_frames(), Frames{TX_ON});
        QCOMPARE(app->keeper.keying_began(), std::optional<double>(console->now));
    }

    void disabledTimeoutNeverFires() {
        app->var_tx_timeout_enabled = false;
        app->on_space_down();
        console->take_frames();
        console->now += 1e6;
        app->pump_queue();
        QVERIFY(console->take_frames().empty());
        QVERIFY(console->dialogs->shown.empty());
    }

    void closingWhileKeyedUnkeysTheRadio() {
        auto radio = InProcessRadio::create({.drift = false});
        console.reset();
        console = std::make_unique<ConsoleFixture>(radio->opener());
        app = console->app;
        open_window();
        QTRY_VERIFY(std::ranges::count(radio->events(), "read") > 0);
        QTest::keyPress(window(), Qt::Key_Space);
        QTRY_VERIFY(radio->with_radio([](SimRadio& r) { return r.state().tx; }));
        console->window->close();
        QVERIFY(!radio->with_radio([](SimRadio& r) { return r.state().tx; }));
        const auto events = radio->events();
        QCOMPARE(std::ranges::count(events, "write " + std::string(TX_OFF)), 1);
        QCOMPARE(events.back(), std::string("close"));
    }
};

QTEST_MAIN(TransmitTest)
#include "transmit_test.moc"
