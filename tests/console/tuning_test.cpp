// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "support/console_fixture.hpp"

namespace {
using Strings = std::vector<std::string>;
const RecordingDialogs::Box BAD_FREQ{"error", "Frequency", "Invalid target frequency."};
const RecordingDialogs::Box BAD_SET_ALL{"error", "Set All", "Invalid target frequency."};

RigState radio_on(std::int64_t hz) {
    RigState s = RigState::with_status("OK");
    s.vfo_sel_hz = hz;
    return s;
}
}  // namespace

class TuningTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;

private slots:
    void init() {
        console.reset();  // one console, one working directory at a time
        console = ConsoleFixture::settled();
        app = console->app;
    }
    void cleanup() { console.reset(); }

    void startsFromBuiltInValuesThenFollowsTheRadio() {
        QCOMPARE((Strings{app->var_set_band.get(), app->var_target_freq_mhz.get(),
                          app->var_target_freq_step_mhz.get(), app->var_set_mode.get(),
                          app->var_set_filter.get()}),
                 (Strings{"20m", "14.200000", "Finer", "USB", "FIL1"}));
        console->arrive(radio_on(7074000));
        QCOMPARE(app->var_target_freq_mhz.get(), std::string("7.074000"));
        QCOMPARE(app->entry_target_freq->text(), QString("7.074000"));
        QCOMPARE(app->var_set_band.get(), std::string("40m"));
    }

    void arrowsStepFromTheTextAndTakeTheFieldOver() {
        struct Case {
            const char* text;
            const char* step;
            const char* arrow;
            const char* result;
            const char* hz;  // the logged step, in hertz
        };
        const Case cases[] = {
            {"14.200000", "Finer", "▲", "14.200100", "14200100"},
            {"abc", "Fine", "▼", "14.199000", "14199000"},
            {"0.030000", "Fine", "▼", "0.030000", "30000"},
            {"14.2000004", "Very Fine", "▲", "14.200010", "14200010"},
            {"-9223372036854.775808", "Fine", "▼", "0.030000", "30000"},
            {" 7.1 ", "Fine", "▲", "7.101000", "7101000"},
        };
        for (const auto& c : cases) {
            init();
            app->var_target_freq_mhz = c.text;
            app->var_target_freq_step_mhz = c.step;
            console->click(c.arrow);
            QCOMPARE(app->var_target_freq_mhz.get(), std::string(c.result));
            QCOMPARE(console->take_frames().size(), std::size_t{1});
            QCOMPARE(console->log_rows(), Strings{"SET_FREQ_STEP," + std::string(c.hz)});
            QCOMPARE(app->var_status.get(), "Step freq: " + std::string(c.result) + " MHz");
            QVERIFY(app->_target_freq_manual_hold);
        }
        console->arrive(radio_on(3600000));  // the hold keeps the text
        QCOMPARE(app->var_target_freq_mhz.get(), std::string("7.101000"));
    }

    void arrowsDoNothingForInfiniteOrHugeText() {
        for (const char* text : {"inf", "nan", "-Infinity", "1e400", "1e300"}) {
            init();
            app->var_target_freq_mhz = text;
            console->click("▲");
            QCOMPARE(app->var_target_freq_mhz.get(), std::string(text));
            QVERIFY(console->take_frames().empty() && console->log_rows().empty());
            QVERIFY(!app->_target_freq_manual_hold);
        }
    }

    void setFreqSendsTheTypedFrequency() {
        app->var_target_freq_mhz = " 7.0745 ";
        console->click("Set Freq");
        QCOMPARE(console->take_frames(), Strings{"FE FE 94 E0 05 00 45 07 07 00 FD"});
        QCOMPARE(console->log_rows(), Strings{"SET_FREQ,7074500"});
        QCOMPARE(app->var_target_freq_mhz.get(), std::string(" 7.0745 "));
        QVERIFY(!app->_target_freq_manual_hold);

        app->var_target_freq_mhz = "14.0000005";
        console->click("Set Freq");
        QCOMPARE(console->take_frames(), Strings{"FE FE 94 E0 05 00 00 00 14 00 FD"});

        app->var_target_freq_mhz = "-1";  // refused by the encoder: nothing, not even a box
        console->click("Set Freq");
        app->var_target_freq_mhz = "abc";
        console->click("Set Freq");
        QVERIFY(console->take_frames().empty());
        QCOMPARE(console->log_rows().size(), std::size_t{2});
        QCOMPARE(console->dialogs->shown, std::vector{BAD_FREQ});
    }

    void setModeSetBandAndSetAll() {
        app->var_set_mode = "LSB";
        app->var_set_filter = "FIL2";
        console->click("Set Mode");
        app->var_set_band = "40m";
        console->click("Set Band");
        QCOMPARE(app->var_target_freq_mhz.get(), std::string("7.238000"));
        QVERIFY(app->_target_freq_manual_hold);
        app->var_target_freq_mhz = "7.1";
        console->click("Set All");
        QCOMPARE(console->take_frames(),
                 (Strings{"FE FE 94 E0 06 00 02 FD", "FE FE 94 E0 1A 06 00 00 FD", "FE FE 94 E0 1A 06 FD",
                          "FE FE 94 E0 05 00 80 23 07 00 FD", "FE FE 94 E0 05 00 00 10 07 00 FD",
                          "FE FE 94 E0 06 00 02 FD"}));
        QCOMPARE(console->log_rows(),
                 (Strings{"SET_MODE,LSB FIL2", "SET_BAND,40m 7238000", "SET_ALL,7100000 LSB FIL2"}));

        app->var_target_freq_mhz = "";
        console->click("Set All");
        app->var_target_freq_mhz = "-7.1";
        console->click("Set All");
        QVERIFY(console->take_frames().empty());
        QCOMPARE(console->dialogs->shown, std::vector{BAD_SET_ALL});
    }

    void bandFollowsTheRadioWhateverThePick() {
        console->arrive(radio_on(14200000));
        app->var_set_band = "80m";
        console->arrive(radio_on(14200000));
        QCOMPARE(app->var_set_band.get(), std::string("20m"));
        console->arrive(radio_on(15000000));  // outside every band: the pick stays
        app->var_set_band = "80m";
        console->arrive(radio_on(15000000));
        QCOMPARE(app->var_set_band.get(), std::string("80m"));
    }

    void onlyAKeyPressInTheEntryTakesTheFieldOver() {
        console->window->show();
        app->entry_target_freq->setText("7.2");  // as pasted with the mouse
        console->arrive(radio_on(14074000));
        QCOMPARE(app->var_target_freq_mhz.get(), std::string("14.074000"));
        QTest::keyClick(app->entry_target_freq, Qt::Key_End);
        QTest::keyClicks(app->entry_target_freq, "5");
        console->arrive(radio_on(7074000));
        QCOMPARE(app->var_target_freq_mhz.get(), std::string("14.0740005"));
    }
};

QTEST_MAIN(TuningTest)
#include "tuning_test.moc"
