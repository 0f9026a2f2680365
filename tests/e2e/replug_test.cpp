// SPDX-License-Identifier: GPL-3.0-or-later
// The radio unplugged and plugged in again a hundred times under a running console.
#include <QTest>
#include <filesystem>
#include <fstream>

#include "link/qt_serial_port.hpp"
#include "support/console_fixture.hpp"
#include "support/sim_process.hpp"

namespace {
// Stops and restarts the simulator under one running console, choosing the port again each time,
// and waits for the status to go from OK to an error and back. The thread count must match the
// first connected reading in each cycle, while memory is compared with a reading taken after the
// warm-up cycles.
constexpr int CYCLES = 100;
constexpr int WARM_UP = 10;

long thread_count() {
    long count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// Reads a line such as "VmRSS:   51200 kB": stol skips the blanks after the six-character label
// and stops at the unit, giving 51200. Without such a line the result is 0.
long resident_kib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    return 0;
}
}  // namespace

class ReplugTest : public QObject {
    Q_OBJECT

private slots:
    void consoleSurvivesAHundredUnplugs() {
        // Declared before the console, so the simulator is destroyed after it.
        std::unique_ptr<SimProcess> sim;
        ConsoleFixture console(open_qt_serial_port, [&](const QDir& dir) {
            sim = std::make_unique<SimProcess>(SELVANE_RIGSIM, dir.path());
        });
        RigMonitorApp& app = *console.app;
        QTRY_VERIFY_WITH_TIMEOUT(app.var_status.get() == "OK", 10000);
        const long threads = thread_count();
        long warm_kib = 0;
        for (int cycle = 1; cycle <= CYCLES; ++cycle) {
            sim->stop();
            QTRY_VERIFY_WITH_TIMEOUT(app.var_status.get().starts_with("ERROR: "), 5000);
            QVERIFY(!app.link.worker_running());
            sim->start();
            app.on_com_port_selected();  // the operator picks the port again
            QTRY_VERIFY_WITH_TIMEOUT(app.var_status.get() == "OK", 5000);
            QCOMPARE(thread_count(), threads);
            if (cycle == WARM_UP) warm_kib = resident_kib();
        }
        const long growth_kib = resident_kib() - warm_kib;
        qInfo("threads %ld, resident growth over %d cycles after warm-up: %ld KiB", threads, CYCLES - WARM_UP,
              growth_kib);
#if !defined(__SANITIZE_ADDRESS__)
        // Over the 90 cycles after warm-up this allows about 45 KiB a cycle.
        QVERIFY2(growth_kib < 4096,
                 "resident memory keeps growing");  // the sanitizer's quarantine grows by design
#endif
        QCOMPARE(console.log_rows().size(), std::size_t{CYCLES});
    }
};

QTEST_MAIN(ReplugTest)
#include "replug_test.moc"
