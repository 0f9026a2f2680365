// SPDX-License-Identifier: GPL-3.0-or-later
// The CW Keyer panel: what it refuses, how it paces the radio's keyer, its keys, its settings and
// macros, and CW as a keying that every stop ends with 17 FF first.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "civ/keyer.hpp"
#include "cw/cw_text.hpp"
#include "rigsim/in_process_radio.hpp"
#include "support/captions.hpp"
#include "support/console_fixture.hpp"
#include "support/hex.hpp"
#include "support/tx_frames.hpp"

namespace {
using Frames = std::vector<std::string>;

std::string text_frame(const std::string& text) { return bytes_to_hex(cw_text_frame(text)); }

// The radio in CW with semi break-in at 20 WPM.
RigState cw_radio(const char* mode = "CW", int break_in = BREAK_IN_SEMI) {
    RigState s;
    s.vfo_sel_mode = mode;
    s.vfo_sel_filt = "FIL2";
    s.break_in = break_in;
    s.key_speed_0_255 = cw_wpm_to_0_255(20);
    s.cw_pitch_0_255 = cw_pitch_hz_to_0_255(600);
    return s;
}
}  // namespace

class CwKeyerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;

    QLineEdit* entry() const { return app->cw_keyer.entry; }
    void type_and_return(const QString& text) {
        entry()->setFocus();
        QTest::keyClicks(entry(), text);
        QTest::keyClick(entry(), Qt::Key_Return);
    }
    bool sending() const { return app->keeper.holds(Holder::Cw); }

private slots:
    void init() {
        console = ConsoleFixture::settled();
        app = console->app;
        console->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(console->window.get()));
        console->arrive(cw_radio());
        console->take_frames();
    }
    void cleanup() { console.reset(); }

    // One box, nothing on the wire, no row, and the text kept for mending.
    void aTextTheRadioCannotSendGetsOneBoxAndSendsNothing() {
        struct Case {
            const char* text;
            RigState radio;
            std::string message;
        };
        const Case cases[] = {
            {"CQ! DE AB1CD #1 !", cw_radio(), cw_unsendable_text("! #")},
            {"73 \xC3\x84", cw_radio(), cw_unsendable_text("\xC3\x84")},
            {"CQ", cw_radio("USB"), CW_NOT_CW_MODE},
            {"CQ", cw_radio("CW-R", BREAK_IN_OFF), CW_BREAK_IN_OFF},
        };
        for (const Case& c : cases) {
            console->arrive(c.radio);
            console->dialogs->shown.clear();
            const auto rows = console->log_rows().size();
            app->cw_keyer.var_cw_text = c.text;
            console->click(SEND_TEXT);
            QCOMPARE(console->dialogs->shown,
                     (std::vector<RecordingDialogs::Box>{{"error", CW_KEYER_TITLE, c.message}}));
            QCOMPARE(console->take_frames(), Frames{});
            QCOMPARE(console->log_rows().size(), rows);
            QCOMPARE(app->cw_keyer.var_cw_text.get(), std::string(c.text));
            QVERIFY(!sending());
        }
        QVERIFY(app->cw_keyer.break_in_warning->isVisible());  // break-in off, as the last case left it
        console->arrive(cw_radio());
        QVERIFY(!app->cw_keyer.break_in_warning->isVisible());
    }

    // Return sends and clears; the space bar types blanks there and never keys. A long text goes a frame
    // at a time, the next just before the radio runs dry; the last character's end ends the keying.
    void returnSendsPacedFramesAndTheSpaceBarOnlyTypes() {
        const QString text = "CQ CQ CQ DE AB1CD AB1CD AB1CD K";  // 31 characters: two frames
        type_and_return(text);
        QCOMPARE(entry()->text(), QString());
        QCOMPARE(console->take_frames(), Frames{text_frame("CQ CQ CQ DE AB1CD AB1CD AB1CD ")});
        QCOMPARE(console->log_rows().back(), std::string("CW_SEND,") + text.toStdString());
        QVERIFY(sending());
        QCOMPARE(app->cw_keyer.var_cw_state.get(), std::string(CW_SENDING_TEXT));
        QVERIFY(!app->keeper.keyed());  // the radio's break-in keys: no TX ON

        const double first_ends = console->now + cw_seconds("CQ CQ CQ DE AB1CD AB1CD AB1CD ", 20);
        console->now = first_ends - CwPacer::LEAD_SEC - 0.05;
        app->pump_queue();
        QCOMPARE(console->take_frames(), Frames{});
        console->now = first_ends - CwPacer::LEAD_SEC;
        app->pump_queue();
        QCOMPARE(console->take_frames(), Frames{text_frame("K")});
        console->now = first_ends + cw_seconds("K", 20);
        app->pump_queue();
        QVERIFY(!sending());
        QCOMPARE(app->cw_keyer.var_cw_state.get(), std::string());
    }

    void theSpaceBarInTheTextFieldTypesAndNeverKeys() {
        entry()->setFocus();
        QTest::keyClicks(entry(), "CQ");
        QTest::keyPress(entry(), Qt::Key_Space);
        QTest::keyRelease(entry(), Qt::Key_Space);
        QTest::keyClicks(entry(), "DE");
        QCOMPARE(entry()->text(), QString("CQ DE"));
        QCOMPARE(console->take_frames(), Frames{});
        QVERIFY(!app->keeper.keyed());
    }

    // Escape anywhere in the window stops at once; F1 sends its macro with the call filled in.
    void escapeStopsAndFunctionKeysSendMacros() {
        app->cw_keyer.macros.my_call = "AB1CD";
        app->cw_keyer.macros.texts[0] = "CQ DE {MYCALL} K";
        QTest::keyClick(console->window.get(), Qt::Key_F1);
        QCOMPARE(console->take_frames(), Frames{text_frame("CQ DE AB1CD K")});
        QVERIFY(sending());
        QTest::keyClick(app->cw_keyer.break_in, Qt::Key_Escape);
        QCOMPARE(console->take_frames(), Frames{CW_STOP_FRAME});
        QVERIFY(!sending());
        QCOMPARE(console->log_rows().back(), std::string("CW_STOP,"));
        QTest::keyClick(console->window.get(), Qt::Key_F8);  // an empty macro sends nothing
        QCOMPARE(console->take_frames(), Frames{});
    }

    // The TX timeout counts from the start of each send and stops the keyer first; while its box is open
    // nothing sends. CW alone had no TX ON, so no TX OFF follows.
    void theTimeoutStopsTheKeyerAndItsBoxRefusesSends() {
        app->var_tx_timeout_sec = "10";
        type_and_return("PARIS PARIS PARIS PARIS PARIS ");
        console->take_frames();
        console->now += 6;
        type_and_return("PARIS");  // a new send: the count starts again
        console->now += 6;
        app->pump_queue();
        QCOMPARE(console->take_frames(), Frames{});
        console->dialogs->while_open = [&] {
            app->cw_keyer.var_cw_text = "CQ";
            app->on_cw_send();
        };
        console->now += 4;
        app->pump_queue();
        QCOMPARE(console->take_frames(), Frames{CW_STOP_FRAME});
        QCOMPARE(console->dialogs->shown.size(), std::size_t{1});
        QCOMPARE(app->cw_keyer.var_cw_text.get(), std::string("CQ"));  // refused: kept
        QVERIFY(!sending());
    }

    // A Power Off while the space bar keys and CW is on its way: 17 FF, TX OFF, then the power-off.
    void everyStopSendsTheKeyerStopBeforeTxOff() {
        QTest::keyPress(console->window.get(), Qt::Key_Space);
        QCOMPARE(console->take_frames(), Frames{TX_ON});
        app->cw_keyer.var_cw_text = "TEST";
        app->on_cw_send();
        console->take_frames();
        app->on_power_off();
        const Frames frames = console->take_frames();
        QVERIFY(frames.size() >= 3);
        QCOMPARE(Frames(frames.begin(), frames.begin() + 2), (Frames{CW_STOP_FRAME, TX_OFF}));
        QCOMPARE(frames[2], std::string("FE FE 94 E0 18 00 FD"));
    }

    void settingsGoAtOnceWithTheirReadBehind() {
        app->cw_keyer.var_cw_wpm = "25";
        app->on_set_cw_speed();
        QCOMPARE(console->take_frames(), (Frames{"FE FE 94 E0 14 0C 01 15 FD", "FE FE 94 E0 14 0C FD"}));
        QCOMPARE(console->log_rows().back(), std::string("CW_SPEED,25"));
        QCOMPARE(app->cw_keyer.var_live_cw_wpm.get(), std::string("25"));  // held until the radio tells
        app->cw_keyer.var_cw_pitch_hz = "450";
        app->on_set_cw_pitch();
        QCOMPARE(console->take_frames(), (Frames{"FE FE 94 E0 14 09 00 64 FD", "FE FE 94 E0 14 09 FD"}));
        app->cw_keyer.break_in->activated(2);
        QCOMPARE(console->take_frames(), (Frames{"FE FE 94 E0 16 47 02 FD", "FE FE 94 E0 16 47 FD"}));
        QCOMPARE(console->log_rows().back(), std::string("BREAK_IN,Full"));
        for (const char* bad : {"5", "49", "x", ""}) {
            console->dialogs->shown.clear();
            app->cw_keyer.var_cw_wpm = bad;
            app->on_set_cw_speed();
            QCOMPARE(console->dialogs->shown,
                     (std::vector<RecordingDialogs::Box>{{"error", CW_KEYER_TITLE, INVALID_CW_SPEED}}));
            QCOMPARE(console->take_frames(), Frames{});
        }
    }

    // The editor writes the macros' own file; the buttons show each text's start.
    void theMacroEditorSavesItsFileAndTheButtonsFollow() {
        app->open_cw_macro_editor();
        QWidget* editor = app->cw_keyer.editor;
        QVERIFY(editor);
        editor->findChild<QLineEdit*>("my_call")->setText("AB1CD");
        editor->findChild<QLineEdit*>("macro_F2")->setText("TU {MYCALL} 5NN");
        auto* save = find_by_caption<QPushButton>(editor, SAVE_TEXT);
        QVERIFY(save);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(!app->cw_keyer.editor);
        QCOMPARE(load_cw_macros().texts[1], std::string("TU {MYCALL} 5NN"));
        QCOMPARE(load_cw_macros().my_call, std::string("AB1CD"));
        QCOMPARE(app->cw_keyer.macro_buttons[1]->text(), QString("F2 TU {MYCA…"));
        app->on_cw_macro(1);
        QCOMPARE(console->take_frames(), Frames{text_frame("TU AB1CD 5NN")});
    }
};

QTEST_MAIN(CwKeyerTest)
#include "cw_keyer_test.moc"
