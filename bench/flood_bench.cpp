// SPDX-License-Identifier: GPL-3.0-or-later
// Keyings that end while another program floods the console with sets as fast as it can: a program's T 0
// and the space bar's release, each to TX OFF at the simulated radio; the flood's pace on the wire; and
// the console's resident memory beside its idle figure. A real window (run under Xvfb), sharing on.
//   flood_bench [--presses N]
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <random>

#include "bench_support.hpp"
#include "civ/commands.hpp"
#include "civ/keyer.hpp"
#include "console/rig_monitor_app.hpp"
#include "support/sim_process.hpp"

namespace {
constexpr int SHARE_PORT = 14736;
const std::string SET_FREQ = "FE FE 94 E0 05 ";
}  // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int presses = args.contains("--presses") ? args.at(args.indexOf("--presses") + 1).toInt() : 50;
    const std::string tx_on = bytes_to_hex(set_tx_frame(true)), tx_off = bytes_to_hex(set_tx_frame(false));

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    SimProcess sim(SELVANE_RIGSIM, dir.path(), "COM3");
    QFile defaults(dir.filePath("rig_defaults.json"));
    if (!defaults.open(QIODevice::WriteOnly)) return 1;
    defaults.write(QByteArray("{\"share_port\": ") + QByteArray::number(SHARE_PORT) + "}");
    defaults.close();
    QMainWindow window;
    RigMonitorApp console(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    if (!wait_for([&] { return console.var_status.get() == "OK"; }))
        return std::fprintf(stderr, "no radio\n"), 1;
    idle(3);
    const long idle_kib = resident_kib();
    long peak_kib = idle_kib;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { peak_kib = std::max(peak_kib, resident_kib()); });
    sampler.start(100);

    // The flood: sets written as fast as the socket takes them, their answers read and dropped.
    std::atomic<bool> flooding = true;
    Line flooder(SHARE_PORT);
    std::string burst;
    for (int i = 0; i < 200; ++i) burst += "F 7074000\nF 7075000\n";
    std::thread writer([&] {
        while (flooding && flooder.ok()) flooder.send(burst);
    });
    std::thread reader([&] {
        while (flooding && !flooder.line().empty()) {
        }
    });
    const double flood_from = wall_seconds();

    std::mt19937 rng(7300);
    std::uniform_real_distribution<double> pause(0.05, 0.4);  // each action meets the worker at a new phase
    Series t0{"a program's `T 0` → TX OFF at the radio, another program flooding"};
    std::atomic<bool> keyer_done = false;
    std::thread keyer([&] {  // the console answers on this thread's event loop, so the client has its own
        Line client(SHARE_PORT);
        for (int i = 0; i < presses && client.ok(); ++i) {
            const double keyed = wall_seconds();
            client.send("T 1\n");
            client.line();
            while (!sim.find(tx_on, keyed)) std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::this_thread::sleep_for(std::chrono::duration<double>(pause(rng)));
            const double asked = wall_seconds();
            client.send("T 0\n");
            std::optional<SimProcess::LogLine> off;
            while (!(off = sim.find(tx_off, asked)))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            t0.ms.push_back((off->time - asked) * 1000);
            client.line();
            std::this_thread::sleep_for(std::chrono::duration<double>(pause(rng)));
        }
        keyer_done = true;
    });
    wait_for([&] { return keyer_done.load(); }, 600);
    keyer.join();

    // A logger's stop of the radio's keyer, the flood going on: the stop goes ahead of the queued sets.
    Series stop{"a program's `\\stop_morse` → 17 FF at the radio, another program flooding"};
    const std::string text = bytes_to_hex(cw_text_frame("PARIS PARIS")),
                      cw_stop = bytes_to_hex(cw_stop_frame());
    std::atomic<bool> logger_done = false;
    std::thread logger([&] {
        Line client(SHARE_PORT);
        for (const char* set : {"M CW 500\n", "U SBKIN 1\n", "L KEYSPD 48\n"}) {
            client.send(set);
            client.line();
        }
        for (int i = 0; i < presses && client.ok(); ++i) {
            const double sent = wall_seconds();
            client.send("b PARIS PARIS\n");
            client.line();
            while (!sim.find(text, sent)) std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::this_thread::sleep_for(std::chrono::duration<double>(pause(rng) / 2));
            const double asked = wall_seconds();
            client.send("\\stop_morse\n");
            std::optional<SimProcess::LogLine> stopped;
            while (!(stopped = sim.find(cw_stop, asked)))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            stop.ms.push_back((stopped->time - asked) * 1000);
            client.line();
        }
        logger_done = true;
    });
    wait_for([&] { return logger_done.load(); }, 600);
    logger.join();

    Series press{"space press → TX ON at the radio, a program flooding"};
    Series release{"space release → TX OFF at the radio, a program flooding"};
    for (int i = 0; i < presses; ++i) {
        idle(pause(rng));
        const double down = wall_seconds();
        QTest::keyPress(&window, Qt::Key_Space);
        if (!wait_for([&] { return sim.find(tx_on, down).has_value(); })) return 1;
        press.ms.push_back((sim.find(tx_on, down)->time - down) * 1000);
        idle(pause(rng));
        const double up = wall_seconds();
        QTest::keyRelease(&window, Qt::Key_Space);
        if (!wait_for([&] { return sim.find(tx_off, up).has_value(); })) return 1;
        release.ms.push_back((sim.find(tx_off, up)->time - up) * 1000);
    }
    const double flood_to = wall_seconds();
    flooding = false;
    flooder.shut();
    writer.join();
    reader.join();

    Series gaps{"gap between the flood's sets on the wire"};
    double previous = 0;
    for (const auto& line : sim.log()) {
        if (line.time < flood_from || line.time > flood_to || !line.text.starts_with(SET_FREQ)) continue;
        if (previous > 0) gaps.ms.push_back((line.time - previous) * 1000);
        previous = line.time;
    }
    std::printf("| measurement | n | median ms | p99 ms | min ms | max ms |\n|---|---|---|---|---|---|\n");
    for (Series* s : {&t0, &stop, &press, &release, &gaps}) s->print();
    std::printf(
        "\nflood: %zu sets on the wire in %.1f s (%.0f a second); resident %ld KiB idle, peak %ld KiB "
        "while flooded (+%ld KiB)\n",
        gaps.ms.size() + 1, flood_to - flood_from,
        static_cast<double>(gaps.ms.size() + 1) / (flood_to - flood_from), idle_kib, peak_kib,
        peak_kib - idle_kib);
    return 0;
}
