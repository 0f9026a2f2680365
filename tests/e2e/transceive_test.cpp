// SPDX-License-Identifier: GPL-3.0-or-later
// The radio's own front panel, with transceive on (the radio's default): it tells the line of every
// change of the VFO in use at once. The console must show what the radio shows and must not take a turn
// of the dial onto the other VFO's frequency for a swap of the VFOs.
#include <QTest>

#include "console/style.hpp"
#include "link/qt_serial_port.hpp"
#include "support/console_fixture.hpp"
#include "support/poll_table.hpp"
#include "support/sim_process.hpp"

namespace {
const std::string FIRST_FAST_POLL = poll_frame_hex(FAST_POLLS.front());
const std::string LAST_FAST_POLL = poll_frame_hex(FAST_POLLS.back());

struct Shown {
    std::optional<std::int64_t> sel_hz, unsel_hz;
    std::optional<std::string> sel_mode, unsel_mode;
    bool operator==(const Shown&) const = default;
};
}  // namespace

class TransceiveTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;

    Shown shown() const {
        return {app->cur.vfo_sel_hz, app->cur.vfo_unsel_hz, app->cur.vfo_sel_mode, app->cur.vfo_unsel_mode};
    }
    bool vfo_a_highlighted() const {
        return app->btn_vfo_a->styleSheet().contains(HIGHLIGHT_BG) &&
               !app->btn_vfo_b->styleSheet().contains(HIGHLIGHT_BG);
    }

    // Waits until the console shows `expected` and a whole fast poll cycle that began after `since` has
    // been answered and merged; on the way, every screen must pass `check`.
    void expect_through_a_fast_cycle(
        double since, const Shown& expected, const std::function<bool()>& check = [] { return true; }) {
        bool held = true;
        std::optional<double> cycle_end;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                held &= check();
                if (!cycle_end) {
                    const auto first = sim->find(FIRST_FAST_POLL, since);
                    const auto last = first ? sim->find(LAST_FAST_POLL, first->time) : std::nullopt;
                    if (last) cycle_end = last->time;
                }
                return cycle_end && system_wall_clock() > *cycle_end + 2 * RigMonitorApp::TICK_MS / 1000.0 &&
                       shown() == expected;
            }(),
            5000);
        QVERIFY(held);
    }

private slots:
    void init() {
        console = std::make_unique<ConsoleFixture>(open_qt_serial_port, [this](const QDir& dir) {
            sim = std::make_unique<SimProcess>(SELVANE_RIGSIM, dir.path());
        });
        app = console->app;
        QTRY_VERIFY_WITH_TIMEOUT(app->cur.vfo_unsel_mode.has_value(), 10000);
        // The radio starts on VFO A, 14.074 MHz USB; VFO B is on 7.074 MHz LSB.
        console->click(SELECT_VFO_A_TEXT);
        QVERIFY(vfo_a_highlighted());
        expect_through_a_fast_cycle(system_wall_clock(), {14'074'000, 7'074'000, "USB", "LSB"});
    }
    void cleanup() {
        console.reset();
        sim.reset();
    }

    void dialOntoTheOtherVfosFrequencyIsNoSwap() {
        const auto dial = sim->operate("dial 7074000");
        QCOMPARE(dial.text, "DIAL 7074000");
        expect_through_a_fast_cycle(dial.time, {7'074'000, 7'074'000, "USB", "LSB"}, [&] {
            return vfo_a_highlighted() && app->cur.vfo_unsel_hz == 7'074'000 &&
                   app->cur.vfo_unsel_mode == "LSB";
        });
        QVERIFY(vfo_a_highlighted());
    }

    void bandKeyAbKeyAndMemoryRecallShowAsTheRadioShows() {
        const auto band = sim->operate("band 21");
        QCOMPARE(band.text, "BAND 21074000");
        expect_through_a_fast_cycle(band.time, {21'074'000, 7'074'000, "USB", "LSB"});

        const auto ab = sim->operate("ab");  // VFO B comes into use
        QCOMPARE(ab.text, "AB 7074000");
        expect_through_a_fast_cycle(ab.time, {7'074'000, 21'074'000, "LSB", "USB"});

        const auto recall = sim->operate("recall 2");
        QCOMPARE(recall.text, "RECALL 14230000");
        expect_through_a_fast_cycle(recall.time, {14'230'000, 21'074'000, "USB", "USB"});

        // The dial of VFO B onto VFO A's frequency: the console still shows VFO A as the one it chose.
        const auto dial = sim->operate("dial 21074000");
        expect_through_a_fast_cycle(dial.time, {21'074'000, 21'074'000, "USB", "USB"}, [&] {
            return vfo_a_highlighted() && app->cur.vfo_unsel_hz == 21'074'000;
        });
    }
};

QTEST_MAIN(TransceiveTest)
#include "transceive_test.moc"
