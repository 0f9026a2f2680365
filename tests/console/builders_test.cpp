// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <algorithm>
#include <atomic>

#include "civ/commands.hpp"
#include "rigsim/in_process_radio.hpp"
#include "support/console_fixture.hpp"

class BuildersTest : public QObject {
    Q_OBJECT

private slots:
    void queuesOneCompleteFramePerCommand() {
        ConsoleFixture console;
        console.settle();
        struct Case {
            std::function<void(RigMonitorApp&)> action;
            std::string frame;
        };
        const Case cases[] = {
            {[](auto& a) { a.queue_set_frequency_hz(14200000); }, "FE FE 94 E0 05 00 00 20 14 00 FD"},
            {[](auto& a) { a.queue_set_frequency_hz(0); }, "FE FE 94 E0 05 00 00 00 00 00 FD"},
            {[](auto& a) { a.queue_set_mode("LSB", "FIL2"); }, "FE FE 94 E0 06 00 02 FD"},
            {[](auto& a) { a.queue_set_mode("CW-R", "FIL3"); }, "FE FE 94 E0 06 07 03 FD"},
            {[](auto& a) { a.queue_set_mode("USB", "FIL9"); }, "FE FE 94 E0 06 01 01 FD"},
            {[](auto& a) { a.queue_set_level_14(LEVEL_RF_POWER, 128); }, "FE FE 94 E0 14 0A 01 28 FD"},
            {[](auto& a) { a.queue_set_level_14(LEVEL_AF_GAIN, 300); }, "FE FE 94 E0 14 01 02 55 FD"},
            {[](auto& a) { a.queue_set_level_14(LEVEL_MIC_GAIN, -5); }, "FE FE 94 E0 14 0B 00 00 FD"},
            {[](auto& a) { a.queue_set_split(true); }, "FE FE 94 E0 0F 01 FD"},
            {[](auto& a) { a.queue_set_split(false); }, "FE FE 94 E0 0F 00 FD"},
            {[](auto& a) { a.queue_set_unselected_frequency_hz(7074000); },
             "FE FE 94 E0 25 01 00 40 07 07 00 FD"},
            {[](auto& a) { a.queue_set_xfc(false); }, "FE FE 94 E0 1C 02 00 FD"},
            {[](auto& a) { a.queue_set_xfc(true); }, "FE FE 94 E0 1C 02 01 FD"},
            {[](auto& a) { a.queue_set_tx(true); }, "FE FE 94 E0 1C 00 01 FD"},
            {[](auto& a) { a.queue_set_tx(false); }, "FE FE 94 E0 1C 00 00 FD"},
            {[](auto& a) { a.queue_power_off(); }, "FE FE 94 E0 18 00 FD"},
        };
        for (const auto& c : cases) {
            c.action(*console.app);
            QCOMPARE(console.take_frames(), std::vector<std::string>{c.frame});
        }
    }

    void negativeFrequencyStopsTheHandlerQuietly() {
        ConsoleFixture console;
        console.settle();
        bool rest_of_handler_ran = false;
        console.app->run_handler([&] {
            console.app->queue_set_frequency_hz(-1);
            console.app->queue_set_unselected_frequency_hz(7074000);
            rest_of_handler_ran = true;
        });
        console.app->run_handler([&] { console.app->queue_set_unselected_frequency_hz(-5); });
        QVERIFY(!rest_of_handler_ran);
        QVERIFY(console.take_frames().empty());
        QVERIFY(console.dialogs->shown.empty());
    }

    // A frame queued while no link runs was meant for a radio that is gone: the next one never gets it.
    void framesQueuedWithoutWorkerNeverReachTheNextRadio() {
        auto radio = InProcessRadio::create({.drift = false});
        auto plugged = std::make_shared<std::atomic<bool>>(false);
        ConsoleFixture console([radio, plugged](const std::string& port) {
            return *plugged ? radio->opener()(port) : unopenable_port()(port);
        });
        console.settle();
        console.app->queue_set_tx(true);
        console.app->queue_set_frequency_hz(7100000);
        QVERIFY(console.app->link.cmd_q().empty());

        *plugged = true;
        console.app->restart_worker("COM3");
        console.app->queue_set_frequency_hz(7074000);  // after the new link started: for the new radio
        QTRY_VERIFY(std::ranges::count(radio->events(), "read") > 0);
        const auto events = radio->events();
        QCOMPARE(std::vector(events.begin(), events.begin() + 5),
                 (std::vector<std::string>{"open COM3", "lines off", "lines off", "lines off",
                                           "write FE FE 94 E0 05 00 40 07 07 00 FD"}));
        QCOMPARE(std::ranges::count(events, "write FE FE 94 E0 1C 00 01 FD"), 0);
    }
};

QTEST_MAIN(BuildersTest)
#include "builders_test.moc"
