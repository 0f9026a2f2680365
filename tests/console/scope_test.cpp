// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrum scope in the window: its toggle and frames, its defaults, refusals, click-to-tune, the
// grey veil of a stopped stream and what a screen reader hears.
#include <QCheckBox>
#include <QFile>
#include <QTest>

#include "civ/commands.hpp"
#include "console/scope/colour_map.hpp"
#include "console/scope/scope_display.hpp"
#include "console/scope/scope_texts.hpp"
#include "rigsim/in_process_radio.hpp"
#include "scope/scope_frames.hpp"
#include "support/captions.hpp"
#include "support/console_fixture.hpp"
#include "support/hex.hpp"

namespace {
using Frames = std::vector<std::string>;
const Frames SCOPE_ON = {"FE FE 94 E0 27 10 01 FD", "FE FE 94 E0 27 11 01 FD", "FE FE 94 E0 27 14 00 FD",
                         "FE FE 94 E0 27 15 00 FD", "FE FE 94 E0 27 19 00 FD", "FE FE 94 E0 27 1A 00 FD"};
const std::string SCOPE_OFF = "FE FE 94 E0 27 11 00 FD";

// ±25 kHz around 14.074 MHz, 105.5 Hz a point, a quiet band at -60 dB with a carrier at 14.080 MHz
// (point 294) 30 dB over it and a weaker one at 14.0712 MHz (point 210).
Sweep band() {
    Sweep sweep;
    sweep.axis = {ScopeMode::centre, 14'049'000, 14'099'000};
    sweep.amplitude.fill(40);
    sweep.amplitude[294] = 100;
    sweep.amplitude[210] = 70;
    return sweep;
}
}  // namespace

class ScopeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;

    void start(const QByteArray& defaults = {}, PortOpener open_port = nullptr) {
        console.reset();
        const bool settles = !open_port;
        console = std::make_unique<ConsoleFixture>(std::move(open_port), [&](const QDir& dir) {
            if (!defaults.isEmpty()) write_file(dir.filePath("rig_defaults.json"), defaults);
        });
        if (settles) console->settle();
        app = console->app;
    }
    QCheckBox* find_toggle() const { return find_by_caption<QCheckBox>(console->window.get(), "Scope"); }
    void switch_scope_on() {
        QTest::mouseClick(find_toggle(), Qt::LeftButton);
        QCOMPARE(console->take_frames(), SCOPE_ON);
    }
    // The radio's sweep reaches the window through the link's hand-over, as the worker hands it over.
    void sweep_arrives(const Sweep& sweep) {
        const auto before = app->scope_display->shown ? app->scope_display->shown->number : 0;
        app->link.scope().publish(sweep, std::chrono::steady_clock::now());
        QTRY_VERIFY(app->scope_display->shown && app->scope_display->shown->number > before);
    }
    QString heard() const { return app->scope_panel->accessibleDescription(); }
    // With no scope output of the console's on, the close sends nothing: it queues no frame at all.
    void closing_queues_nothing() {
        const auto last = app->link.cmd_q().last_ticket();
        app->on_close();
        QCOMPARE(app->link.cmd_q().last_ticket(), last);
    }

private slots:
    void cleanup() { console.reset(); }

    void theDbScaleTopIsTheReferenceLevel() {
        const auto labels = [](double ref) {
            QStringList texts;
            for (const QString& label : db_scale_labels(ref)) texts << label;
            return texts.join(", ");
        };
        QCOMPARE(labels(0),
                 QString::fromUtf8("0 dB, −10 dB, −20 dB, −30 dB, −40 dB, −50 dB, −60 dB, −70 dB, −80 dB"));
        QCOMPARE(labels(10),
                 QString::fromUtf8("+10 dB, 0 dB, −10 dB, −20 dB, −30 dB, −40 dB, −50 dB, −60 dB, −70 dB"));
        QCOMPARE(labels(-2.5), QString::fromUtf8("−2.5 dB, −12.5 dB, −22.5 dB, −32.5 dB, −42.5 dB, −52.5 dB, "
                                                 "−62.5 dB, −72.5 dB, −82.5 dB"));
    }

    void theWaterfallsContrastSpansItsRangeOrFollowsTheNoiseFloor() {
        QCOMPARE(waterfall_levels(80, -60), std::make_pair(0, 160));    // the whole scale
        QCOMPARE(waterfall_levels(20, -60), std::make_pair(120, 160));  // the top 20 dB
        QCOMPARE(waterfall_levels(0, -60), std::make_pair(34, 114));    // 3 dB under the floor, 40 dB up
        QCOMPARE(waterfall_levels(0, -5), std::make_pair(80, 160));     // never above the scale
        const ColourTable spread = spread_colours(ColourMap::inferno, 34, 114);
        QCOMPARE(spread[0], amplitude_colours(ColourMap::inferno)[0]);
        QCOMPARE(spread[34], amplitude_colours(ColourMap::inferno)[0]);
        QCOMPARE(spread[114], amplitude_colours(ColourMap::inferno)[160]);
        QVERIFY(amplitude_colours(ColourMap::inferno)[0] != amplitude_colours(ColourMap::viridis)[0]);
    }

    void offByDefaultWithNothingSentAndTheWindowAsBefore() {
        start();
        QVERIFY(find_toggle());
        QCOMPARE(find_toggle()->accessibleName(), QString("Scope"));
        QCOMPARE(find_toggle()->focusPolicy(), Qt::TabFocus);
        QVERIFY(!find_toggle()->isChecked());
        QVERIFY(app->scope_panel->isHidden());
        QVERIFY(!app->link.scope().wanted());
        console->window->show();
        // Above the columns only the toggle's row takes room; the scope opens between the two.
        const int toggle_bottom =
            find_toggle()->mapTo(app->content.outer, QPoint(0, find_toggle()->height())).y();
        QVERIFY(toggle_bottom < app->content.left_column->mapTo(app->content.outer, QPoint(0, 0)).y());
        QVERIFY(app->content.left_column->mapTo(app->content.outer, QPoint(0, 0)).y() < 60);
        closing_queues_nothing();
    }

    void theToggleTurnsTheStreamOnAndOff() {
        start();
        switch_scope_on();
        QVERIFY(!app->scope_panel->isHidden());
        QVERIFY(app->link.scope().wanted());
        QTest::mouseClick(find_toggle(), Qt::LeftButton);
        QCOMPARE(console->take_frames(), Frames{SCOPE_OFF});
        QVERIFY(app->scope_panel->isHidden());
        QVERIFY(!app->link.scope().wanted());
        closing_queues_nothing();  // nothing left to turn off
    }

    void closeTurnsTheOutputOffRightAfterTheTxOff() {
        auto radio = InProcessRadio::create({.drift = false});
        console.reset();
        console = std::make_unique<ConsoleFixture>(radio->opener());
        app = console->app;
        console->window->show();
        QTRY_VERIFY(std::ranges::count(radio->events(), "read") > 0);
        QTest::mouseClick(find_toggle(), Qt::LeftButton);
        QTRY_VERIFY(radio->with_radio([](SimRadio& r) { return r.scope().streaming(); }));
        app->on_space_down();
        QTRY_VERIFY(radio->with_radio([](SimRadio& r) { return r.state().tx; }));
        console->window->close();
        QVERIFY(!radio->with_radio([](SimRadio& r) { return r.state().tx || r.scope().state().output; }));
        const auto events = radio->events();
        const auto tx_off = std::ranges::find(events, "write FE FE 94 E0 1C 00 00 FD");
        QVERIFY(tx_off != events.end());
        // Then the scope's output off (a poll already on its way may come between), then the port closes.
        QCOMPARE(std::count(tx_off, events.end(), "write " + SCOPE_OFF), 1);
        QCOMPARE(events.back(), std::string("close"));
    }

    void setDefaultsKeepsTheToggleAndHeightAfterTheOtherKeys() {
        start();
        switch_scope_on();
        app->var_scope_height = 420;
        app->var_scope_contrast = "20 dB";
        app->var_scope_colours = "Inferno";
        QTest::mouseClick(app->btn_set_defaults, Qt::LeftButton);
        const QByteArray file = read_file(console->dir.filePath("rig_defaults.json"));
        QVERIFY2(file.endsWith("\"share_port\": 0,\n  \"scope_on\": true,\n  \"scope_height\": 420,\n"
                               "  \"scope_contrast\": \"20 dB\",\n  \"scope_colours\": \"Inferno\"\n}"),
                 file.constData());

        auto radio = InProcessRadio::create({.drift = false});
        start(file, radio->opener());
        QVERIFY(find_toggle()->isChecked());
        QVERIFY(!app->scope_panel->isHidden());
        QCOMPARE(app->scope_display->views->height(), 420);
        QCOMPARE(app->var_scope_contrast.get(), std::string("20 dB"));
        QCOMPARE(app->var_scope_colours.get(), std::string("Inferno"));
        // queued at start, for the first worker
        QTRY_COMPARE(std::ranges::count(radio->events(), "write " + SCOPE_ON.back()), 1);

        start(R"({"scope_on": "abc", "scope_height": 5})");  // unreadable: off; too low: the least height
        QVERIFY(!find_toggle()->isChecked());
        QCOMPARE(app->var_scope_height, 120);
        QCOMPARE(console->take_frames(), Frames{});
    }

    void aRefusedScopeCommandLeavesTheToggleOffAndSaysSo() {
        start();
        switch_scope_on();
        app->link.scope().refused(hex("27 10 01"));
        app->pump_queue();
        QVERIFY(!find_toggle()->isChecked());
        QVERIFY(app->scope_panel->isHidden());
        QCOMPARE(app->var_status.get(), std::string("Scope off: the radio refused to send its scope (older "
                                                    "firmware, or another radio on this port)"));
        QCOMPARE(console->take_frames(), Frames{});  // the radio sends nothing to turn off
        closing_queues_nothing();
    }

    void aClickTunesThroughSetFreqToTheFineTuneStep() {
        start();
        switch_scope_on();
        console->window->show();
        sweep_arrives(band());
        SpectrumView* spectrum = app->scope_display->spectrum;
        QCOMPARE(spectrum->accessibleName(), QString("Spectrum"));
        QCOMPARE(app->scope_display->waterfall->accessibleName(), QString("Waterfall"));
        app->var_target_freq_step_mhz = "Fine";
        // 14.08031 MHz under the pointer: 14.080000 at the 1 kHz step.
        const int x = static_cast<int>((14'080'310.0 - 14'049'000) / 50'000 * spectrum->width());
        QTest::mouseClick(spectrum, Qt::LeftButton, {}, QPoint(x, spectrum->height() / 2));
        QCOMPARE(console->take_frames(), Frames{"FE FE 94 E0 05 00 00 08 14 00 FD"});
        QCOMPARE(console->log_rows().back(), std::string("SET_FREQ,14080000"));
        QCOMPARE(app->var_target_freq_mhz.get(), std::string("14.080000"));
        QCOMPARE(QApplication::focusWidget(), console->window.get());  // the keyboard stays with the window

        app->var_target_freq_step_mhz = "Very Fine";
        QTest::mouseClick(app->scope_display->waterfall, Qt::LeftButton, {}, QPoint(x, 5));
        // Near 14.080310: the middle of the pixel clicked, to 10 Hz.
        const double clicked_hz = 14'049'000 + (x + 0.5) / spectrum->width() * 50'000;
        const auto to_10_hz = static_cast<std::int64_t>(std::lround(clicked_hz / 10)) * 10;
        QVERIFY(std::abs(to_10_hz - 14'080'310) < 100);
        QCOMPARE(console->take_frames(), Frames{bytes_to_hex(set_frequency_frame(to_10_hz))});

        app->on_space_down();  // keyed: a click tunes nothing
        console->take_frames();
        QTest::mouseClick(spectrum, Qt::LeftButton, {}, QPoint(x / 2, 5));
        QCOMPARE(console->take_frames(), Frames{});
    }

    void hoverShowsTheFrequencyToTheFineTuneStepAndTheStatusTheDamagedSweeps() {
        start();
        switch_scope_on();
        console->window->show();
        sweep_arrives(band());
        app->pump_queue();
        QCOMPARE(app->scope_display->status->text(), QString("Damaged sweeps dropped: 0"));
        QVERIFY(app->scope_panel->toolTip().isEmpty());
        SpectrumView* spectrum = app->scope_display->spectrum;
        const int x = static_cast<int>((14'080'310.0 - 14'049'000) / 50'000 * spectrum->width());
        int y = 3;
        for (const auto& [step, text] : {std::pair{"Fine", "14.080 MHz"}, {"Finer", "14.0803 MHz"}}) {
            app->var_target_freq_step_mhz = step;
            QTest::mouseMove(app->scope_display->waterfall, QPoint(x, y++));
            QTRY_COMPARE(app->scope_display->pointer->text(), QString(text));
        }
        QVERIFY(console->take_frames().empty());  // hovering tunes nothing
    }

    void theScreenReaderHearsTheBandAtMostOnceASecondAndAStoppedStream() {
        start();
        switch_scope_on();
        QCOMPARE(heard(), QString());
        sweep_arrives(band());
        QCOMPARE(heard(),
                 QString::fromUtf8("Centre 14.074000 MHz, span ±25 kHz. Strongest signals: 14.0800 MHz 30 dB "
                                   "over the noise, 14.0712 MHz 15 dB over the noise."));
        Sweep quiet = band();
        quiet.amplitude.fill(40);
        console->now += 0.5;
        sweep_arrives(quiet);
        QVERIFY(heard().contains("Strongest"));  // not yet: once a second at most
        console->now += 0.5;
        sweep_arrives(quiet);
        QCOMPARE(heard(),
                 QString::fromUtf8("Centre 14.074000 MHz, span ±25 kHz. No signals above the noise."));

        // The radio stops streaming: after two seconds the waterfall greys out.
        console->window->show();
        const auto colourful = [&] {
            const QColor top = app->scope_display->waterfall->grab().toImage().pixelColor(10, 0);
            return top.hsvSaturation() > 128;
        };
        QTRY_VERIFY(colourful());
        console->now += 1.9;
        app->pump_queue();
        QVERIFY(colourful());
        console->now += 0.1;
        app->pump_queue();
        QTRY_VERIFY(!colourful());
        QCOMPARE(heard(), QString("No sweeps from the radio."));
        console->now += 1.0;
        sweep_arrives(band());  // and comes back by itself
        QTRY_VERIFY(colourful());
        QVERIFY(heard().startsWith("Centre 14.074000 MHz"));
    }
};

QTEST_MAIN(ScopeTest)
#include "scope_test.moc"
