// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTest>

#include "support/console_fixture.hpp"

namespace {
using Strings = std::vector<std::string>;
using Box = RecordingDialogs::Box;

}  // namespace

// Checks the VFO, split, XFC and quick mode buttons. A click queues its frame and, for most of
// these controls, updates the console's own state at once as a guess, which a later snapshot may
// correct. Cases that need a known radio frequency either deliver a snapshot with arrive() or
// write app->cur directly, and then compare frames, log rows and boxes.
class VfoSplitQuickTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> console;
    // Copy of console->app, renewed in init() along with the fixture.
    RigMonitorApp* app = nullptr;

    // Recognises the highlight by its background colour in the style sheet, so a new colour in the
    // console has to be repeated here.
    static bool highlighted(QPushButton* b) { return b->styleSheet().contains("#cfe8ff"); }

private slots:
    // Also called at the start of each table case, so that rows and boxes of one case are not
    // counted in the next.
    void init() {
        console.reset();  // one console, one working directory at a time
        console = ConsoleFixture::settled();
        app = console->app;
    }
    void cleanup() { console.reset(); }

    void vfoButtonsQueueSelectAndHighlightAtOnce() {
        QCOMPARE(app->var_split.get(), std::string("OFF"));  // the start-up status refresh has run
        QVERIFY(!highlighted(app->btn_vfo_a) && !highlighted(app->btn_vfo_b));
        // Two different frequencies, so that a display swapped too early would read 7.074000.
        console->arrive(radio_state([](RigState& s) { s.vfo_sel_hz = 14074000, s.vfo_unsel_hz = 7074000; }));
        console->click("Select VFO B");
        QCOMPARE(console->take_frames(), Strings{"FE FE 94 E0 07 01 FD"});
        // No snapshot has arrived since the click; the highlight comes from the click alone.
        QVERIFY(highlighted(app->btn_vfo_b) && !highlighted(app->btn_vfo_a));
        QVERIFY(app->btn_vfo_b->styleSheet().contains("inset"));
        console->click("Select VFO A");
        QCOMPARE(console->take_frames(), Strings{"FE FE 94 E0 07 00 FD"});
        QVERIFY(highlighted(app->btn_vfo_a));
        console->click("Swap A↔B");
        console->click("Copy A=B");
        QCOMPARE(console->take_frames(), (Strings{"FE FE 94 E0 07 B0 FD", "FE FE 94 E0 07 A0 FD"}));
        // Swap and Copy just queue their frames. The shown frequency and the active VFO stay as
        // they were until the radio reports.
        QCOMPARE(app->var_live_vfo_freq.get(), std::string("14.074000 MHz"));
        QCOMPARE(app->cur.active_vfo_code, std::optional<int>(0));
        QVERIFY(console->log_rows().empty());
    }

    void splitTogglesAndTheNextSnapshotReplacesTheGuess() {
        // settled() has already run the refresh that turns this into OFF, so a plainly built
        // fixture is needed to see the first value.
        QCOMPARE(ConsoleFixture().app->var_split.get(), std::string("Unknown"));  // before any refresh
        console->click("Toggle Split");
        QCOMPARE(app->var_split.get(), std::string("ON"));
        console->click("Toggle Split");
        QCOMPARE(app->var_split.get(), std::string("OFF"));
        QCOMPARE(console->take_frames(), (Strings{"FE FE 94 E0 0F 01 FD", "FE FE 94 E0 0F 00 FD"}));
        QCOMPARE(console->log_rows(), (Strings{"SPLIT,ON", "SPLIT,OFF"}));
        // The click guesses ON, and the snapshot with split off then replaces that guess.
        console->click("Toggle Split");
        console->arrive(radio_state([](RigState& s) { s.split_on = false; }));  // the worker knew it was off
        QCOMPARE(app->var_split.get(), std::string("OFF"));
    }

    // The offset is added to the selected frequency and the sum is sent for the other VFO. With
    // 14074000 and 1000 that is 14075000, sent lowest digit pair first as 00 50 07 14 00.
    void txOffsetGoesOnTheUnselectedVfo() {
        struct Case {
            const char* typed;
            std::optional<std::int64_t> sel_hz;
            const char* frame;  // nullptr: no frame
            const char* row_or_box;
        };
        // Sums below 30000 are raised to it: 7074000 - 20000000 is negative and gives 30000. A sum
        // above the 64-bit range is refused as an invalid offset. The offset must be a whole
        // number, so "1.5" and "1e3" fail, and the log shows it tidied, "+0500" as 500. It is
        // checked before the frequency, which is why "abc" without a frequency still complains
        // about the offset.
        const Case cases[] = {
            {"1000", 14074000, "FE FE 94 E0 25 01 00 50 07 14 00 FD", "TX_OFFSET,1000 -> 14075000"},
            {"-20000000", 7074000, "FE FE 94 E0 25 01 00 00 03 00 00 FD", "TX_OFFSET,-20000000 -> 30000"},
            {"+0500", 14074000, "FE FE 94 E0 25 01 00 45 07 14 00 FD", "TX_OFFSET,500 -> 14074500"},
            {"-9223372036854775808", 14074000, "FE FE 94 E0 25 01 00 00 03 00 00 FD",
             "TX_OFFSET,-9223372036854775808 -> 30000"},
            {"9223372036854775807", 14074000, nullptr, "Invalid TX offset in Hz."},
            {"1.5", 14074000, nullptr, "Invalid TX offset in Hz."},
            {"1e3", 14074000, nullptr, "Invalid TX offset in Hz."},
            {"", 14074000, nullptr, "Invalid TX offset in Hz."},
            {"abc", std::nullopt, nullptr, "Invalid TX offset in Hz."},
            {"1000", std::nullopt, nullptr, "No live selected VFO frequency available."},
        };
        for (const auto& c : cases) {
            init();
            app->cur.vfo_sel_hz = c.sel_hz;
            app->var_tx_offset_hz = c.typed;
            console->click("Set TX Offset");
            if (c.frame) {
                QCOMPARE(console->take_frames(), Strings{c.frame});
                QCOMPARE(console->log_rows(), Strings{c.row_or_box});
                // The other VFO's frequency is filled in at once, ahead of any snapshot.
                QVERIFY(app->cur.vfo_unsel_hz.has_value());
            } else {
                QVERIFY(console->take_frames().empty() && console->log_rows().empty());
                QCOMPARE(console->dialogs->shown, (std::vector<Box>{{"error", "TX Offset", c.row_or_box}}));
            }
        }
        // Return in the entry does the same as the button. With the unselected VFO on view, the
        // display shows 14074000 plus the initial offset of 1000 straight away.
        init();
        console->window->show();
        app->cur.vfo_sel_hz = 14074000;
        app->set_live_vfo_view("unselected");
        QTest::keyClick(app->split_panel->findChild<QLineEdit*>(), Qt::Key_Return);
        QCOMPARE(app->var_live_vfo_freq.get(), std::string("14.075000 MHz"));
        QCOMPARE(app->var_tx_offset_hz.get(), std::string("1000"));
    }

    // Each click flips the shown state and sends the new one, with no snapshot in between.
    void xfcToggles() {
        console->click("XFC");
        QCOMPARE(app->var_xfc.get(), std::string("ON"));
        console->click("XFC");
        QCOMPARE(console->take_frames(), (Strings{"FE FE 94 E0 1C 02 01 FD", "FE FE 94 E0 1C 02 00 FD"}));
        QCOMPARE(console->log_rows(), (Strings{"XFC,ON", "XFC,OFF"}));
    }

    // A quick button looks up a preset by band and label, then sends its mode and filter, but no
    // frequency.
    void quickButtonsApplyThePresetOfTheRadiosBand() {
        struct Case {
            std::optional<std::int64_t> sel_hz;
            const char* band_pick;
            const char* button;
            const char* frame;
            const char* row;
        };
        // The radio's frequency decides the band, not the pick: 7200000 gives 40m although 20m is
        // picked, and SSB becomes LSB there. The pick counts when no frequency is known, as in the
        // last case.
        const Case cases[] = {
            {14074000, "20m", "FT8", "FE FE 94 E0 06 01 01 FD", "QUICK_MODE_ONLY,20m FT8 USB FIL1"},
            {7200000, "20m", "SSB", "FE FE 94 E0 06 00 01 FD", "QUICK_MODE_ONLY,40m SSB LSB FIL1"},
            {7200000, "20m", "CW", "FE FE 94 E0 06 03 02 FD", "QUICK_MODE_ONLY,40m CW CW FIL2"},
            {std::nullopt, "20m", "RTTY", "FE FE 94 E0 06 04 01 FD", "QUICK_MODE_ONLY,20m RTTY RTTY FIL1"},
        };
        for (const auto& c : cases) {
            init();
            app->cur.vfo_sel_hz = c.sel_hz;
            app->var_set_band = c.band_pick;
            console->click(c.button);
            QCOMPARE(console->take_frames(), Strings{c.frame});
            QCOMPARE(console->log_rows(), Strings{c.row});
            // The hold is set even though the frequency stays untouched.
            QVERIFY(app->_target_freq_manual_hold);
        }
        // The last case also left its preset in the mode and filter fields.
        QCOMPARE(app->var_set_mode.get(), std::string("RTTY"));
        QCOMPARE(app->var_set_filter.get(), std::string("FIL1"));

        init();
        // 3600000 lies in 80m, which has no FT8 preset. The click ends with a notice, and neither
        // frame, log row nor hold follows.
        app->cur.vfo_sel_hz = 3600000;
        console->click("FT8");
        QCOMPARE(console->dialogs->shown,
                 (std::vector<Box>{{"info", "Quick Button", "No preset for FT8 on 80m."}}));
        QVERIFY(console->take_frames().empty() && console->log_rows().empty());
        QVERIFY(!app->_target_freq_manual_hold);
    }

    // Logging comes second to control: when the row cannot be written, the frame stays queued, the
    // state still changes and no box interrupts the operator.
    void failedLogAppendKeepsTheQueuedFrame() {
        // A directory with the log's name makes opening it for appending fail.
        QDir(console->dir.path()).mkdir("rig_log.csv");  // cannot be appended to
        console->click("XFC");
        QCOMPARE(console->take_frames(), Strings{"FE FE 94 E0 1C 02 01 FD"});
        QCOMPARE(app->var_xfc.get(), std::string("ON"));
        QVERIFY(console->dialogs->shown.empty());
    }
};

QTEST_MAIN(VfoSplitQuickTest)
#include "vfo_split_quick_test.moc"
