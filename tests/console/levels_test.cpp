// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractSpinBox>
#include <QLabel>
#include <QTest>

#include "console/meter_texts.hpp"
#include "console/widgets.hpp"
#include "support/console_fixture.hpp"

namespace {
using Strings = std::vector<std::string>;
}

class LevelsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;

    FreeSpinBox* spin(int row) {
        return static_cast<FreeSpinBox*>(app->levels_panel->findChildren<QAbstractSpinBox*>().at(row));
    }
    QPushButton* send(int row) { return app->levels_panel->findChildren<QPushButton*>().at(row); }

private slots:
    void transmitMetersReadInTheRadiosUnits() {
        // The radio's scale marks and the readings between them, from the one calibration table.
        const std::tuple<int, std::string, std::string, std::string> cases[] = {
            {0, "0 W", "1.0:1", "0 %"},
            {48, "11 W", "1.5:1", "40 %"},
            {143, "50 W", "3.6:1", "100 %"},
            {213, "100 W", "5.3:1", "100 %"},
        };
        for (const auto& [raw, power, swr, alc] : cases) {
            QCOMPARE(power_meter_text(raw), power);
            QCOMPARE(swr_meter_text(raw), swr);
            QCOMPARE(alc_meter_text(raw), alc);
        }
        QCOMPARE(alc_meter_text(60), std::string("50 %"));
        QCOMPARE(swr_meter_text(80), std::string("2.0:1"));
        // Beside the raw value, and heard by a screen reader.
        console->arrive(radio_state([](RigState& s) { s.po_meter_0_255 = 213, s.swr_meter_0_255 = 48; }));
        QCOMPARE(app->var_po_text.get(), std::string("213"));
        for (const auto& [caption, text] : {std::pair{"Power", "100 W"}, {"SWR", "1.5:1"}, {"ALC", "0 %"}}) {
            bool heard = false;
            for (auto* label : app->tx_meters_panel->findChildren<QLabel*>())
                heard |= label->accessibleName() == caption && label->accessibleDescription() == text &&
                         label->text() == text;
            QVERIFY2(heard, caption);
        }
    }

    void init() {
        console.reset();  // one console, one working directory at a time
        console = ConsoleFixture::settled();
        app = console->app;
    }
    void cleanup() { console.reset(); }

    void sendReadsThePercentAndLimitsOnlyTheFrame() {
        struct Case {
            int row;
            const char* typed;
            bool by_return;
            const char* frame;
            const char* event_row;
        };
        const Case cases[] = {
            {0, "30", false, "FE FE 94 E0 14 01 00 76 FD", "SET_VOLUME,30"},
            {1, "100", true, "FE FE 94 E0 14 0A 02 55 FD", "SET_RF,100"},
            {2, "55.9", false, "FE FE 94 E0 14 0B 01 40 FD", "SET_MIC,55"},
            {0, "150", true, "FE FE 94 E0 14 01 02 55 FD", "SET_VOLUME,150"},
            {0, " -5 ", false, "FE FE 94 E0 14 01 00 00 FD", "SET_VOLUME,-5"},
            {2, "1e2", false, "FE FE 94 E0 14 0B 02 55 FD", "SET_MIC,100"},
            {1, "-0.5", false, "FE FE 94 E0 14 0A 00 00 FD", "SET_RF,0"},
        };
        console->window->show();
        for (const auto& c : cases) {
            spin(c.row)->editor()->setText(c.typed);
            if (c.by_return) {
                QTest::keyClick(spin(c.row), Qt::Key_Return);
            } else {
                QTest::mouseClick(send(c.row), Qt::LeftButton);
            }
            QCOMPARE(console->take_frames(), Strings{c.frame});
            QCOMPARE(console->log_rows().back(), std::string(c.event_row));
        }
        for (const char* typed : {"", "abc", "inf", "5x"}) {
            spin(0)->editor()->setText(typed);
            QTest::mouseClick(send(0), Qt::LeftButton);
        }
        QVERIFY(console->take_frames().empty());
        QCOMPARE(console->log_rows().size(), std::size(cases));
        QVERIFY(console->dialogs->shown.empty());
        QCOMPARE(spin(0)->text(), QString("5x"));  // the text stays as typed
    }

    void arrowsStepWithinTheRangeAndSendNothing() {
        spin(0)->editor()->setText("100");
        spin(0)->stepBy(1);
        QCOMPARE(app->var_target_volume.get(), std::string("100"));
        spin(0)->stepBy(-3);
        QCOMPARE(app->var_target_volume.get(), std::string("97"));
        spin(0)->editor()->setText("9223372036854775807");  // one step more is past 64 bits
        spin(0)->stepBy(1);
        QCOMPARE(app->var_target_volume.get(), std::string("100"));
        spin(0)->editor()->setText("-9223372036854775808");
        spin(0)->stepBy(-10);
        QCOMPARE(app->var_target_volume.get(), std::string("0"));
        QVERIFY(console->take_frames().empty());
    }

    void readBackAndMetersFollowTheMirror() {
        QCOMPARE(app->var_live_vol.get(), std::string("—"));
        RigState s = RigState::with_status("OK");
        s.af_gain_0_255 = 128, s.rf_power_0_255 = 255, s.mic_gain_0_255 = 1, s.po_meter_0_255 = 37;
        app->link.state_q().put(s);
        app->pump_queue();
        QCOMPARE((Strings{app->var_live_vol.get(), app->var_live_rf.get(), app->var_live_mic.get()}),
                 (Strings{"50", "100", "0"}));
        QCOMPARE(app->bar_po->value(), 37);
        QCOMPARE(app->var_po_text.get(), std::string("37"));
        QCOMPARE(app->bar_swr->value(), 0);
        QCOMPARE(app->var_swr_text.get(), std::string("0"));

        app->on_power_off();
        QCOMPARE((Strings{app->var_live_vol.get(), app->var_live_rf.get(), app->var_live_mic.get(),
                          app->var_po_text.get(), app->var_split.get(), app->var_xfc.get()}),
                 (Strings{"0", "0", "0", "0", "Radio Off", "Radio Off"}));
        QCOMPARE(app->bar_po->value(), 0);
    }
};

QTEST_MAIN(LevelsTest)
#include "levels_test.moc"
