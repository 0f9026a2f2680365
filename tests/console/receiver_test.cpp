// SPDX-License-Identifier: GPL-3.0-or-later
// The Receiver panel: what it shows, what it refuses to send, what it greys out, and the tuner's safety.
#include "civ/receiver.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "console/panels/receiver_controls.hpp"
#include "support/captions.hpp"
#include "support/console_fixture.hpp"
#include "support/hex.hpp"
#include "support/tx_frames.hpp"

namespace {
using Frames = std::vector<std::string>;
}  // namespace

class ReceiverTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;

    QCheckBox* check_box(const QString& text) const {
        return find_by_caption<QCheckBox>(app->receiver_panel, text);
    }
    QPushButton* receiver_button(const QString& text, int nth = 0) const {
        return find_by_caption<QPushButton>(app->receiver_panel, text, nth);
    }
    QComboBox* preamp() const { return app->receiver_choices[0]; }

private slots:
    void init() {
        // No reset is needed first: cleanup runs after every test, so the pointer is already empty
        // here.
        console = ConsoleFixture::settled();
        app = console->app;
    }
    void cleanup() { console.reset(); }

    void aBadEntryGetsOneBoxAndChangesNothing() {
        struct Case {
            // A pointer to member names the variable without needing an app, so the table can be
            // applied to whichever console is current.
            TextVar RigMonitorApp::*field;
            const char* text;
            QString button;
            int nth;  // of the buttons with that text in the panel
            RecordingDialogs::Box box;
        };
        const RecordingDialogs::Box bad_nb{"error", NB_LEVEL_TITLE, INVALID_PERCENT};
        const RecordingDialogs::Box bad_rf{"error", RF_GAIN_TITLE, INVALID_PERCENT};
        const RecordingDialogs::Box bad_offset{"error", RIT_OFFSET_TITLE, INVALID_RIT_OFFSET};
        // Unlike the Levels panel, which limits 150 and ignores "abc" without a word, this one
        // refuses both kinds with a box. Offsets must be whole numbers without a unit, and 10000
        // is already too far in either direction.
        const Case cases[] = {
            {&RigMonitorApp::var_target_nb_level, "abc", SEND_TEXT, 0, bad_nb},
            {&RigMonitorApp::var_target_nb_level, "", SEND_TEXT, 0, bad_nb},
            {&RigMonitorApp::var_target_nb_level, "101", SEND_TEXT, 0, bad_nb},
            {&RigMonitorApp::var_target_rf_gain, "-1", SEND_TEXT, 2, bad_rf},
            {&RigMonitorApp::var_rit_offset_hz, "10000", SET_TEXT, 0, bad_offset},
            {&RigMonitorApp::var_rit_offset_hz, "-10000", SET_TEXT, 0, bad_offset},
            {&RigMonitorApp::var_rit_offset_hz, "1.5", SET_TEXT, 0, bad_offset},
            {&RigMonitorApp::var_rit_offset_hz, "1 kHz", SET_TEXT, 0, bad_offset},
        };
        for (const auto& c : cases) {
            // The dot binds tighter than ->*, so this reads as app->*(c.field). The later call to
            // get() needs its parentheses, since a call would bind first.
            app->*c.field = c.text;
            // shown collects boxes until it is cleared, so without this the second case would find
            // two.
            console->dialogs->shown.clear();
            QTest::mouseClick(receiver_button(c.button, c.nth), Qt::LeftButton);
            QCOMPARE(console->dialogs->shown, std::vector{c.box});
            QCOMPARE(console->take_frames(), Frames{});
            QCOMPARE(console->log_rows(), Frames{});
            QCOMPARE((app->*c.field).get(), std::string(c.text));  // the entry keeps what was typed
        }
    }

    void showsWhatTheRadioReportsAndHoldsItsOwnSetUntilTheRadioDoes() {
        console->arrive(radio_state([](RigState& s) {
            // The NR level is left unset on purpose and must show a dash, while 128 of 255 shows
            // as 50 percent.
            s.preamp = 1, s.att_db = 20, s.agc = 3, s.nb_on = false, s.nb_level_0_255 = 128,
            s.rit_offset_hz = -120;
            s.tuner = TUNER_TUNING;
        }));
        QCOMPARE(preamp()->currentText(), QString("P.AMP1"));
        QCOMPARE(preamp()->accessibleDescription(), QString("P.AMP1"));
        QCOMPARE(app->receiver_choices[1]->currentText(), QString("20 dB"));
        QCOMPARE(app->receiver_choices[2]->currentText(), QString("Slow"));
        QCOMPARE(app->var_live_nb_level.get(), std::string("50"));
        QCOMPARE(app->var_live_nr_level.get(), std::string("—"));
        QCOMPARE(app->var_live_rit_offset.get(), std::string("-120"));
        QCOMPARE(app->btn_tune->text(), QString(TUNING_TEXT));
        // A tuner that is tuning counts as switched on, so its box is ticked as well.
        QVERIFY(check_box(TUNER_TEXT)->isChecked());
        QCOMPARE(check_box(NB_TEXT)->accessibleDescription(), QString("OFF"));

        check_box(NB_TEXT)->click();
        // The set command is followed by the same command without a value, which asks the radio
        // for its present state and so brings the confirmation sooner than waiting for a regular
        // pass.
        QCOMPARE(console->take_frames(), (Frames{"FE FE 94 E0 16 22 01 FD", "FE FE 94 E0 16 22 FD"}));
        QCOMPARE(console->log_rows(), Frames{"NB,ON"});
        // A pass already under way still brings the old value: the box keeps what was asked.
        console->arrive(radio_state([](RigState& s) { s.nb_on = false; }));
        QVERIFY(check_box(NB_TEXT)->isChecked());
        // This report matches the request and ends the hold. The same "off" that was ignored a
        // moment ago is therefore believed when it comes next.
        console->arrive(radio_state([](RigState& s) { s.nb_on = true; }));
        QVERIFY(check_box(NB_TEXT)->isChecked());
        // Once the radio has shown it, what it reports next is what the box shows.
        console->arrive(radio_state([](RigState& s) { s.nb_on = false; }));
        QVERIFY(!check_box(NB_TEXT)->isChecked());
    }

    void aControlTheRadioRefusesIsGreyedOutWithItsReason() {
        console->arrive(radio_state([](RigState& s) {
            // Refusals are recorded per command: 16 41 greys out the auto notch, and 21 00 both
            // offset buttons. The manual notch and the RIT switch stay usable because their own
            // commands were not refused.
            s.refused_polls = std::set<Bytes>{hex("16 41"), hex("21 00")};
        }));
        QVERIFY(!check_box(AUTO_NOTCH_TEXT)->isEnabled());
        QCOMPARE(check_box(AUTO_NOTCH_TEXT)->toolTip(), QString(RADIO_LACKS_CONTROL));
        QVERIFY(!receiver_button(SET_TEXT)->isEnabled());
        QVERIFY(!receiver_button(CLEAR_TEXT)->isEnabled());
        QVERIFY(check_box(MANUAL_NOTCH_TEXT)->isEnabled());
        QVERIFY(check_box(RIT_TEXT)->isEnabled());
        QVERIFY(preamp()->isEnabled());
        // The methods check for themselves and return false, so a caller that goes around the
        // greyed-out control still sends and logs nothing.
        QVERIFY(!app->set_receiver_switch(ReceiverSwitch::auto_notch, true));
        QVERIFY(!app->set_rit_offset(0));
        QCOMPARE(console->take_frames(), Frames{});
        QCOMPARE(console->log_rows(), Frames{});

        // A status snapshot (a new connection starting) knows nothing of refusals and changes nothing.
        console->arrive(RigState::with_status("Connecting"));
        QVERIFY(!check_box(AUTO_NOTCH_TEXT)->isEnabled());
        // An empty set is news that nothing is refused and enables the controls again. An unset
        // one, as in the status snapshot above, says nothing.
        console->arrive(radio_state([](RigState& s) { s.refused_polls = std::set<Bytes>{}; }));
        QVERIFY(check_box(AUTO_NOTCH_TEXT)->isEnabled());
        QCOMPARE(check_box(AUTO_NOTCH_TEXT)->toolTip(), QString());

        // The auto notch is a voice-mode filter: in CW the radio refuses it, so the window does.
        console->arrive(radio_state([](RigState& s) { s.vfo_sel_mode = "CW", s.vfo_sel_filt = "FIL1"; }));
        QVERIFY(!check_box(AUTO_NOTCH_TEXT)->isEnabled());
        QCOMPARE(check_box(AUTO_NOTCH_TEXT)->toolTip(), QString(AUTO_NOTCH_VOICE_ONLY));
        QVERIFY(!app->set_receiver_switch(ReceiverSwitch::auto_notch, true));
        // The mode rule covers only the auto notch; the manual notch is accepted in CW.
        QVERIFY(app->set_receiver_switch(ReceiverSwitch::manual_notch, true));
        console->arrive(radio_state([](RigState& s) { s.vfo_sel_mode = "AM", s.vfo_sel_filt = "FIL1"; }));
        QVERIFY(check_box(AUTO_NOTCH_TEXT)->isEnabled());
    }

    void tuneDoesNothingWhileTheTransmitterIsKeyed() {
        app->on_space_down();
        console->take_frames();
        QTest::mouseClick(app->btn_tune, Qt::LeftButton);
        app->on_space_up();
        QCOMPARE(console->take_frames(), Frames{TX_OFF});
        console->arrive(radio_state([](RigState& s) { s.tx = true; }));  // keyed from the microphone
        QTest::mouseClick(app->btn_tune, Qt::LeftButton);
        QCOMPARE(console->take_frames(), Frames{});
        QCOMPARE(console->log_rows(), Frames{});

        console->arrive(radio_state([](RigState& s) { s.tx = false; }));
        QTest::mouseClick(app->btn_tune, Qt::LeftButton);
        QCOMPARE(console->take_frames(), (Frames{"FE FE 94 E0 1C 01 02 FD", "FE FE 94 E0 1C 01 FD"}));
        QCOMPARE(console->log_rows(), Frames{"TUNE,"});
    }

    // The radio's own tune is no keying of the console's: the TX timeout leaves it alone. A tune still
    // reported after 30 s is a stuck carrier (or a radio no longer heard): TX OFF, and the operator is told.
    void aTuneStillReportedAfterThirtySecondsIsStopped() {
        app->var_tx_timeout_sec = "5";
        console->arrive(radio_state([](RigState& s) { s.tuner = TUNER_TUNING, s.tx = true; }));
        console->now += TransmitKeeper::TUNE_LIMIT_SEC - 0.1;
        console->arrive(radio_state([](RigState& s) { s.smeter_0_255 = 1; }));
        QCOMPARE(console->take_frames(), Frames{});
        QVERIFY(console->dialogs->shown.empty());

        console->now += 0.1;
        app->pump_queue();  // no news from the radio: the check runs all the same
        QCOMPARE(console->take_frames(), Frames{TX_OFF});
        QCOMPARE(console->dialogs->shown,
                 (std::vector<RecordingDialogs::Box>{{"warning", TUNE_LIMIT_TITLE, TUNE_LIMIT_MESSAGE}}));
        console->now += 60;
        app->pump_queue();
        QCOMPARE(console->take_frames(), Frames{});

        // The next tune has its own 30 s.
        console->arrive(radio_state([](RigState& s) { s.tuner = 1, s.tx = false; }));
        console->arrive(radio_state([](RigState& s) { s.tuner = TUNER_TUNING, s.tx = true; }));
        console->now += TransmitKeeper::TUNE_LIMIT_SEC - 0.1;
        app->pump_queue();
        QCOMPARE(console->take_frames(), Frames{});
        QCOMPARE(console->dialogs->shown.size(), std::size_t{1});
    }
};

QTEST_MAIN(ReceiverTest)
#include "receiver_test.moc"
