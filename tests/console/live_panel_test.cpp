// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QTest>

#include "rigsim/in_process_radio.hpp"
#include "support/console_fixture.hpp"
#include "support/tx_frames.hpp"

namespace {
const std::string DASH = "—";

}  // namespace

class LivePanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;

    std::vector<std::string> live_texts() const {
        return {app->var_live_vfo_label.get(), app->var_live_vfo_freq.get(), app->var_live_vfo_mode.get(),
                app->var_live_vfo_band.get()};
    }

private slots:
    void init() {
        console.reset();  // one console, one working directory at a time
        console = ConsoleFixture::settled();
        app = console->app;
    }
    void cleanup() { console.reset(); }

    void liveTextsComeFromTheMirror() {
        struct Case {
            const char* view;
            std::function<void(RigState&)> edit;
            std::vector<std::string> texts;
        };
        const Case cases[] = {
            {"selected",
             [](RigState& s) { s.vfo_sel_hz = 14200000, s.vfo_sel_mode = "USB", s.vfo_sel_filt = "FIL1"; },
             {"Selected VFO (In Use)", "14.200000 MHz", "USB (FIL1)", "20m"}},
            {"selected",
             [](RigState& s) { s.vfo_sel_hz = 11000000, s.vfo_sel_mode = "0x06"; },
             {"Selected VFO (In Use)", "11.000000 MHz", "0x06", "OUT OF HAM BANDS"}},
            {"selected",
             [](RigState& s) { s.vfo_sel_filt = "FIL2"; },
             {"Selected VFO (In Use)", DASH, "(FIL2)", DASH}},
            {"selected", [](RigState&) {}, {"Selected VFO (In Use)", DASH, DASH, DASH}},
            {"unselected",
             [](RigState& s) { s.vfo_sel_hz = 14200000, s.vfo_sel_mode = "USB"; },
             {"Unselected VFO", DASH, DASH, DASH}},
            {"unselected",
             [](RigState& s) {
                 s.vfo_unsel_hz = 7074000, s.vfo_unsel_mode = "LSB", s.vfo_unsel_filt = "FIL3";
             },
             {"Unselected VFO", "7.074000 MHz", "LSB (FIL3)", "40m"}},
            // data mode shows beside the mode while it is on, and only then
            {"selected",
             [](RigState& s) {
                 s.vfo_sel_hz = 14074000, s.vfo_sel_mode = "USB", s.vfo_sel_filt = "FIL1",
                 s.vfo_sel_data = true;
             },
             {"Selected VFO (In Use)", "14.074000 MHz", "USB-D (FIL1)", "20m"}},
            {"selected",
             [](RigState& s) { s.vfo_sel_mode = "LSB", s.vfo_sel_data = false; },
             {"Selected VFO (In Use)", DASH, "LSB", DASH}},
            {"unselected",
             [](RigState& s) { s.vfo_unsel_mode = "FM", s.vfo_unsel_data = true; },
             {"Unselected VFO", DASH, "FM-D", DASH}},
        };
        for (const auto& c : cases) {
            console.reset();
            console = std::make_unique<ConsoleFixture>();
            console->settle();
            app = console->app;
            app->set_live_vfo_view(c.view);
            console->arrive(radio_state(c.edit));
            QCOMPARE(live_texts(), c.texts);
        }
    }

    void viewButtonsSwitchAtOnceAndKeepTheirCaptions() {
        console->arrive(radio_state([](RigState& s) { s.vfo_sel_hz = 14200000, s.vfo_unsel_hz = 7074000; }));
        QTest::mouseClick(app->btn_live_unselected, Qt::LeftButton);
        QCOMPARE(app->live_vfo_view, std::string("unselected"));
        QCOMPARE(app->var_live_vfo_freq.get(), std::string("7.074000 MHz"));  // no tick needed
        QVERIFY(app->btn_live_unselected->styleSheet().contains("#cfe8ff"));
        QVERIFY(app->btn_live_selected->styleSheet().contains("#f0f0f0"));
        QCOMPARE(app->btn_live_selected->text(), QString("Selected VFO (A)"));
        QCOMPARE(app->btn_live_unselected->text(), QString("Unselected VFO (B)"));
        app->set_live_vfo_view("sideways");
        QCOMPARE(app->live_vfo_view, std::string("unselected"));
        QTest::mouseClick(app->btn_live_selected, Qt::LeftButton);
        QCOMPARE(app->var_live_vfo_freq.get(), std::string("14.200000 MHz"));
        QVERIFY(app->btn_live_selected->styleSheet().contains("#cfe8ff"));
    }

    void smeterBarTextAndThreeSecondAverage() {
        // The start-up statuses carried no reading: bar 0, "S0", and a sample of 0.
        QCOMPARE(app->var_smeter, 0);
        QCOMPARE(app->var_smeter_text.get(), std::string("S0"));
        QCOMPARE(app->var_smeter_avg_text.get(), std::string("3s avg S-meter reading: S0"));

        console->now += 10;  // past the start-up samples
        console->arrive(radio_state([](RigState& s) { s.smeter_0_255 = 128; }));
        QCOMPARE(app->smeter_bar_blue->value(), 128);
        QCOMPARE(app->smeter_bar_red->value(), 128);
        QCOMPARE(app->var_smeter_text.get(), std::string("S9"));
        QCOMPARE(app->var_smeter_avg_text.get(), std::string("3s avg S-meter reading: S9"));

        console->now += 10;
        console->arrive(radio_state([](RigState& s) { s.smeter_0_255 = 64; }));
        console->arrive(radio_state([](RigState& s) { s.smeter_0_255 = 65; }));
        QCOMPARE(app->var_smeter_avg_text.get(),
                 std::string("3s avg S-meter reading: S4"));  // 64.5 goes to 64

        console->now += 10;
        console->arrive(radio_state([](RigState& s) { s.smeter_0_255 = 0; }));
        console->now += 3.0;  // exactly 3.0 s old: still counts
        console->arrive(radio_state([](RigState& s) { s.smeter_0_255 = 100; }));
        QCOMPARE(app->var_smeter_avg_text.get(), std::string("3s avg S-meter reading: S4"));  // mean 50
        console->now += 0.001;
        console->arrive(radio_state([](RigState& s) { s.smeter_0_255 = 100; }));
        QCOMPARE(app->var_smeter_avg_text.get(), std::string("3s avg S-meter reading: S7"));

        console->now += 60;
        app->pump_queue();  // nothing arrived: the average keeps its last value
        QCOMPARE(app->var_smeter_avg_text.get(), std::string("3s avg S-meter reading: S7"));
    }

    void txIndicatorFollowsTheRadioNotTheRequest() {
        app->on_space_down();
        app->pump_queue();
        QCOMPARE(app->tx_label->text(), QString("RX"));
        console->arrive(radio_state([](RigState& s) { s.tx = true; }));
        QCOMPARE(app->tx_label->text(), QString("TX"));
        QVERIFY(app->tx_label->styleSheet().contains("#c62828"));
        QVERIFY(app->smeter_bar_red->isVisibleTo(console->window.get()));
        QVERIFY(!app->smeter_bar_blue->isVisibleTo(console->window.get()));
        console->arrive(RigState::with_status("ERROR: ReadError: gone"));  // transmit state unknown
        QCOMPARE(app->tx_label->text(), QString("RX"));
        QVERIFY(app->smeter_bar_blue->isVisibleTo(console->window.get()));
        QVERIFY(!app->smeter_bar_red->isVisibleTo(console->window.get()));
    }

    void powerOffShowsRadioOffUntilTheNextSnapshot() {
        console->arrive(
            radio_state([](RigState& s) { s.vfo_sel_hz = 14200000, s.tx = true, s.smeter_0_255 = 90; }));
        app->on_space_down();
        console->take_frames();
        QTest::mouseClick(app->btn_power_off, Qt::LeftButton);
        // The keying ends first: nobody is left to unkey a radio that comes back on.
        QCOMPARE(console->take_frames(), (std::vector<std::string>{TX_OFF, "FE FE 94 E0 18 00 FD"}));
        QCOMPARE(live_texts(), std::vector<std::string>(4, "Radio Off"));
        QCOMPARE(app->var_status.get(), std::string("Radio Off"));
        QCOMPARE(app->var_update.get(), std::string("Radio Off"));
        QCOMPARE(app->var_smeter_text.get(), std::string("0"));
        QCOMPARE(app->var_smeter_avg_text.get(), std::string("3s avg S-meter reading: 0"));
        QCOMPARE(app->smeter_bar_red->value(), 0);
        QCOMPARE(app->tx_label->text(), QString("RX"));
        QVERIFY(app->smeter_bar_red->isVisibleTo(console->window.get()));  // bars switch at the next refresh
        QVERIFY(!app->keeper.keying_began());
        QVERIFY(!app->keeper.keyed());
        QVERIFY(!app->btn_power_off->isEnabled());
        QVERIFY(app->btn_power_off->styleSheet().contains("#9e9e9e"));
        QVERIFY(console->dialogs->shown.empty());

        console->arrive(radio_state([](RigState& s) { s.tx = false; }));
        QCOMPARE(app->var_live_vfo_freq.get(), std::string("14.200000 MHz"));
        QCOMPARE(app->var_smeter_text.get(), std::string("S6"));
        QVERIFY(!app->btn_power_off->isEnabled());
    }

    void powerOnShowsWhileTheRadioIsOffOrDoesNotAnswer() {
        const auto power_on_shown = [&] { return app->btn_power_on->isVisibleTo(console->window.get()); };
        QVERIFY(power_on_shown());  // no answer yet
        console->arrive(radio_state([](RigState& s) { s.vfo_sel_hz = 14200000; }));
        QVERIFY(!power_on_shown());
        console->now += RigMonitorApp::NO_ANSWER_SEC;
        app->pump_queue();
        QVERIFY(power_on_shown());
        console->arrive(radio_state([](RigState&) {}));
        QVERIFY(!power_on_shown());

        console->click("Power Off");
        console->take_frames();
        QVERIFY(power_on_shown());
        console->click("Power On");
        const std::string wake_up = bytes_to_hex(Bytes(150, 0xFE));
        QCOMPARE(console->take_frames(), std::vector<std::string>{wake_up + " FE FE 94 E0 18 01 FD"});
        QCOMPARE(app->var_status.get(), std::string("Waking the radio…"));
        QVERIFY(app->btn_power_off->isEnabled());
        QVERIFY(power_on_shown());  // until the radio answers
        console->arrive(radio_state([](RigState&) {}));
        QCOMPARE(app->var_status.get(), std::string("OK"));
        QVERIFY(!power_on_shown());
    }

    void valuesDimAndSayNotLiveWhileTheRadioIsNotLive() {
        const auto po = app->bar_po;
        QVERIFY(!po->isEnabled());  // an unopenable port: nothing live yet
        QCOMPARE(po->accessibleDescription(), QString("0 (not live)"));
        console->arrive(radio_state([](RigState& s) { s.vfo_sel_hz = 14200000, s.po_meter_0_255 = 5; }));
        QLabel* freq = nullptr;
        for (auto* label : app->live_panel->findChildren<QLabel*>())
            if (label->text() == "14.200000 MHz") freq = label;
        QVERIFY(freq);
        QVERIFY(freq->isEnabled() && po->isEnabled());
        QCOMPARE(po->accessibleDescription(), QString("5"));
        console->now += RigMonitorApp::NO_ANSWER_SEC;  // no answer for 2 s
        app->pump_queue();
        QVERIFY(!freq->isEnabled() && !po->isEnabled());
        QCOMPARE(freq->text(), QString("14.200000 MHz"));  // the last value stays, dimmed
        QCOMPARE(po->accessibleDescription(), QString("5 (not live)"));
        console->arrive(radio_state([](RigState&) {}));
        QVERIFY(freq->isEnabled());
        console->arrive(RigState::with_status("ERROR: ReadError: gone"));
        QVERIFY(!freq->isEnabled());
        QVERIFY(app->var_status.get().starts_with("ERROR"));
    }

    void theSimulatedRadioFallsSilentAtPowerOffAndAnswersAgainAfterPowerOn() {
        auto radio = InProcessRadio::create({.drift = false});
        console.reset();
        console = std::make_unique<ConsoleFixture>(radio->opener());
        app = console->app;
        const auto pumped_status = [&] {
            app->pump_queue();
            return app->var_status.get();
        };
        QTRY_COMPARE(pumped_status(), std::string("OK"));
        console->click("Power Off");
        QTRY_VERIFY(!radio->with_radio([](SimRadio& r) { return r.state().powered; }));
        // Silent: the polls written after the power-off go unanswered.
        const auto polls_unanswered = [&] {
            const auto events = radio->events();
            const auto off = std::ranges::find(events, "write FE FE 94 E0 18 00 FD");
            return std::count(off, events.end(), "write FE FE 94 E0 03 FD") >= 2;
        };
        QTRY_VERIFY(polls_unanswered());
        QCOMPARE(app->var_status.get(), std::string("Radio Off"));
        console->click("Power On");
        QTRY_COMPARE(pumped_status(), std::string("OK"));
        QVERIFY(radio->with_radio([](SimRadio& r) { return r.state().powered; }));
        QVERIFY(!app->btn_power_on->isVisibleTo(console->window.get()));
    }
};

QTEST_MAIN(LivePanelTest)
#include "live_panel_test.moc"
