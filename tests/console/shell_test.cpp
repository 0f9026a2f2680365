// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cstdio>
#include <thread>

#include "console/platform.hpp"
#include "console/window_fit.hpp"
#include "link/merge_snapshot.hpp"
#include "rigsim/in_process_radio.hpp"
#include "support/console_fixture.hpp"

namespace {
std::vector<QString> titles(QWidget* column) {
    std::vector<QString> out;
    for (auto* box : column->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        out.push_back(box->accessibleName());
    return out;
}

// Everything written to standard output while the action runs.
template <typename Action>
std::string captured_stdout(Action action) {
    std::fflush(stdout);
    char path[] = "/tmp/selvane-stdout-XXXXXX";
    const int file = mkstemp(path);
    const int saved = dup(STDOUT_FILENO);
    dup2(file, STDOUT_FILENO);
    action();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::string text(static_cast<std::size_t>(lseek(file, 0, SEEK_END)), '\0');
    pread(file, text.data(), text.size(), 0);
    close(file);
    unlink(path);
    return text;
}

void wait_for(const std::atomic<bool>& gate) {
    while (!gate) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

std::string pumped_status(RigMonitorApp& app) {
    app.pump_queue();
    return app.var_status.get();
}

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void windowHasItsSizeIconAndPanelsInTheirColumns() {
        ConsoleFixture console;
        QWidget& w = *console.window;
        QCOMPARE(w.windowTitle(), QString("Selvane"));
        QCOMPARE(w.size(), initial_window_size(w.screen()->availableSize()));
        QCOMPARE(w.minimumSize(), QSize(1000, 640));
        QCOMPARE(titles(console.app->content.left_column),
                 (std::vector<QString>{"Live (Selected / Unselected VFO)", "VFO Control",
                                       "Memories (Presets)", "Split", "Share the Radio", "CW Keyer"}));
        QCOMPARE(titles(console.app->content.right_column),
                 (std::vector<QString>{"Frequency / Mode (TARGET)", "Levels (TARGET → Send) + Live Readback",
                                       "TX Meters", "Quick Buttons", "TX Timeout Safety", "Receiver"}));
        QCOMPARE(console.app->var_status.get(), std::string("Connecting to COM3…"));
        QCOMPARE(console.app->var_update.get(), std::string("—"));
        QCOMPARE(w.findChild<QLabel*>("status_text")->text(), QString("Connecting to COM3…"));
    }

    void theFirstSizeIsTheUsualOneWhereTheScreenHasRoomElseTheScreensFreeArea() {
        const std::pair<QSize, QSize> cases[] = {
            {{1920, 1040}, {1200, 860}},  // a 1920×1080 screen less its panel
            {{1216, 900}, {1200, 860}},   // just room for the frame
            {{1366, 740}, {1200, 700}},   // the common laptop: the free height less the title bar
            {{1100, 700}, {1084, 660}},  {{800, 600}, {1000, 640}},  // never below the minimum
        };
        for (const auto& [available, expected] : cases) QCOMPARE(initial_window_size(available), expected);
    }

    void columnsHaveTheirNaturalWidthPlusAnEqualShare() {
        ConsoleFixture console;
        console.window->show();
        QWidget* left = console.app->content.left_column;
        QWidget* right = console.app->content.right_column;
        QVERIFY(left->sizeHint().width() != right->sizeHint().width());  // or equal columns would pass
        const auto share = [](QWidget* column) { return column->width() - column->sizeHint().width(); };
        for (const int width : {1200, 1500}) {
            console.window->resize(width, 860);
            QTRY_VERIFY2(share(left) > 0 && std::abs(share(left) - share(right)) <= 1,
                         qPrintable(QString("%1: %2 and %3").arg(width).arg(share(left)).arg(share(right))));
        }
    }

    void iconComesFromTheBuiltInResources() {
        QMainWindow window;
        QCOMPARE(captured_stdout([&] { set_window_icon(window, "IC-7300.ico"); }), std::string());
        QVERIFY(!window.windowIcon().isNull());
        QVERIFY(QFile::exists(QString::fromStdString(resource_path("IC-7300.ico"))));
    }

    void missingIconPrintsOneLineAndStartUpGoesOn() {
        QMainWindow window;
        const std::string out = captured_stdout([&] { set_window_icon(window, "no-such-icon.ico"); });
        QVERIFY2(out.starts_with("Could not load icon: "), out.c_str());
        QCOMPARE(std::count(out.begin(), out.end(), '\n'), 1);
        QVERIFY(out.ends_with("\n"));
        QVERIFY(window.windowIcon().isNull());
    }

    void tickMergesEverySnapshotInOrder() {
        ConsoleFixture console;
        console.settle();
        RigMonitorApp& app = *console.app;
        app.link.state_q().put(radio_state([](RigState& s) { s.vfo_sel_hz = 7074000, s.smeter_0_255 = 10; }));
        app.link.state_q().put(radio_state([](RigState& s) { s.vfo_sel_hz = 14074000, s.tx = true; }));
        app.link.state_q().put(radio_state([](RigState& s) { s.last_update_epoch = 1.0e9 + 0.9; }));
        app.pump_queue();
        QCOMPARE(app.cur.vfo_sel_hz, std::optional<std::int64_t>(14074000));
        QCOMPARE(app.cur.smeter_0_255, std::optional<int>(10));
        QCOMPARE(app.cur.tx, std::optional<bool>());  // the last snapshot did not know it
        QCOMPARE(app.var_update.get(),
                 QDateTime::fromSecsSinceEpoch(1000000000).toString("yyyy-MM-dd HH:mm:ss").toStdString());
        QVERIFY(app.link.state_q().empty());
    }

    void statusSnapshotKeepsKnownValuesAndForgetsTx() {
        RigState mirror =
            radio_state([](RigState& s) { s.vfo_sel_hz = 7074000, s.tx = true, s.last_update_epoch = 5; });
        merge_snapshot(mirror, RigState::with_status("ERROR: ReadError: gone"));
        QCOMPARE(mirror.vfo_sel_hz, std::optional<std::int64_t>(7074000));
        QCOMPARE(mirror.tx, std::optional<bool>());
        QCOMPARE(mirror.last_update_epoch, 0.0);
        QCOMPARE(mirror.status, std::string("ERROR: ReadError: gone"));

        ConsoleFixture console;
        console.settle();
        console.app->var_update = "kept";
        console.app->link.state_q().put(RigState::with_status("Opening COM3 @ 115200 ..."));
        console.app->pump_queue();
        QCOMPARE(console.app->var_status.get(), std::string("Opening COM3 @ 115200 ..."));
        QCOMPARE(console.app->var_update.get(), std::string("kept"));  // no time in a status snapshot
    }

    void emptyQueueChangesNothingAndSameStatusKeepsTheText() {
        ConsoleFixture console;
        console.settle();
        RigMonitorApp& app = *console.app;
        app.link.state_q().put(radio_state([](RigState& s) { s.vfo_sel_hz = 7074000; }));
        app.pump_queue();
        const RigState before = app.cur;
        app.var_status = "Step freq: 7.075000 MHz";
        app.pump_queue();
        QCOMPARE(app.cur, before);
        app.link.state_q().put(radio_state([](RigState& s) { s.vfo_sel_hz = 7075000; }));
        app.pump_queue();
        QCOMPARE(app.var_status.get(), std::string("Step freq: 7.075000 MHz"));  // "OK" again: not replaced
        app.link.state_q().put(RigState::with_status("ERROR: x"));
        app.pump_queue();
        QCOMPARE(app.var_status.get(), std::string("ERROR: x"));
    }

    void startsAgainstTheSimulatedRadioAndLearnsItsFrequency() {
        // Gates hold the worker after each status so every one is seen on its own tick.
        auto radio = InProcessRadio::create({.drift = false});
        auto opened = std::make_shared<std::atomic<bool>>(false);
        auto first_read = std::make_shared<std::atomic<bool>>(false);
        class GatedPort final : public SerialPort {
        public:
            GatedPort(std::unique_ptr<SerialPort> port, std::shared_ptr<std::atomic<bool>> gate)
                : port_(std::move(port)), gate_(std::move(gate)) {}
            void drive_rts_dtr_off() override { port_->drive_rts_dtr_off(); }
            void write(std::span<const std::uint8_t> bytes) override { port_->write(bytes); }
            std::vector<std::uint8_t> read(std::size_t max, std::chrono::milliseconds timeout,
                                           const Doorbell& bell) override {
                wait_for(*gate_);
                return port_->read(max, timeout, bell);
            }
            void close() noexcept override { port_->close(); }

        private:
            std::unique_ptr<SerialPort> port_;
            std::shared_ptr<std::atomic<bool>> gate_;
        };
        ConsoleFixture console([=](const std::string& port) -> std::unique_ptr<SerialPort> {
            wait_for(*opened);
            return std::make_unique<GatedPort>(radio->opener()(port), first_read);
        });
        RigMonitorApp& app = *console.app;
        QCOMPARE(app.var_status.get(), std::string("Connecting to COM3…"));
        QTRY_VERIFY(pumped_status(app) == "Opening COM3 @ 115200 ...");
        *opened = true;
        QTRY_VERIFY(pumped_status(app) == "Connected. Polling… (DTR/RTS forced OFF)");
        QVERIFY(!app.cur.vfo_sel_hz);
        *first_read = true;
        QTRY_VERIFY(pumped_status(app) == "OK");
        QCOMPARE(app.cur.vfo_sel_hz, std::optional<std::int64_t>(14074000));
    }

    void wheelScrollsTheContentByWholeUnits() {
        struct Case {
            int units_per_notch;
            std::vector<int> deltas, units;  // units scrolled after each delta
        };
        const Case cases[] = {
            {1, {120, -120, 240, -240, 0}, {-1, 1, -2, 2, 0}},
            {1, {60, 60, -60, -60}, {0, -1, 0, 1}},                            // halves add up to a notch
            {1, {60, -60, -60}, {0, 0, 1}},                                    // turning back drops the half
            {1, {15, 15, 15, 15, 15, 15, 15, 15}, {0, 0, 0, 0, 0, 0, 0, -1}},  // a touchpad
            {3, {120, -120, -360}, {-3, 3, 9}},  // an X11 notch, as its buttons 4 and 5
            {3, {20, 20, -40, -80}, {0, -1, 1, 2}},
        };
        for (const auto& c : cases) {
            WheelSteps steps(c.units_per_notch);
            std::vector<int> units;
            for (const int delta : c.deltas) units.push_back(steps.take(delta));
            QCOMPARE(units, c.units);
        }
        QCOMPARE(units_per_notch(), 1);  // offscreen is no X11
    }

    void wheelOverASpinBoxOrComboBoxScrollsInsteadOfChangingIt() {
        ConsoleFixture console;
        auto* spin = console.app->levels_panel->findChild<QAbstractSpinBox*>();
        QComboBox* combo = console.app->cmb_set_filter;
        console.window->setMinimumSize(0, 0);
        console.window->resize(1200, 400);  // shorter than the content
        console.window->show();
        QScrollBar* bar = console.app->content.main_scroll;
        QTRY_VERIFY(bar->maximum() > 0);

        const auto wheel = [](QWidget* target, int delta) {
            QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &event);
        };
        wheel(spin, -240);
        QCOMPARE(spin->text(), QString("50"));
        QCOMPARE(bar->value(), 2 * bar->singleStep());
        wheel(console.app->content.outer, 120);
        QCOMPARE(bar->value(), bar->singleStep());
        combo->setCurrentText("FIL2");  // a middle item, which the wheel would change either way
        wheel(combo, 60);
        wheel(combo, 60);
        QCOMPARE(combo->currentText(), QString("FIL2"));
        QCOMPARE(bar->value(), 0);

        QListWidget* list = console.app->mem_list;  // shows half of its rows: they scroll too
        wheel(list->viewport(), -120);
        QCOMPARE(bar->value(), bar->singleStep());
        QVERIFY(list->verticalScrollBar()->value() > 0);

        QWidget elsewhere;  // a widget outside the content
        auto* other_spin = new QSpinBox(&elsewhere);
        other_spin->setValue(5);
        wheel(other_spin, 120);
        QCOMPARE(bar->value(), bar->singleStep());
    }

    void closeEndsEvenWhenTheWorkerHangs() {
        auto release = std::make_shared<std::atomic<bool>>(false);
        auto reading = std::make_shared<std::atomic<bool>>(false);
        class HangingPort final : public SerialPort {
        public:
            HangingPort(std::shared_ptr<std::atomic<bool>> release,
                        std::shared_ptr<std::atomic<bool>> reading)
                : release_(std::move(release)), reading_(std::move(reading)) {}
            void drive_rts_dtr_off() override {}
            void write(std::span<const std::uint8_t>) override {}
            std::vector<std::uint8_t> read(std::size_t, std::chrono::milliseconds, const Doorbell&) override {
                *reading_ = true;
                wait_for(*release_);  // a stuck driver
                return {};
            }
            void close() noexcept override {}

        private:
            std::shared_ptr<std::atomic<bool>> release_, reading_;
        };
        ConsoleFixture console(
            [=](const std::string&) { return std::make_unique<HangingPort>(release, reading); });
        console.window->show();
        QTRY_VERIFY(*reading);
        QVERIFY(console.window->close());
        QVERIFY(!console.window->isVisible());
        QVERIFY(console.app->link.stop_evt()->is_set());
        QVERIFY(console.app->link.worker_running());  // left behind; it does not hold the program
        *release = true;
        QTRY_VERIFY(!console.app->link.worker_running());
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
