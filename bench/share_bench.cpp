// SPDX-License-Identifier: GPL-3.0-or-later
// Sharing figures: the console's NET rigctl server beside the reference daemon (rigctld -m 3073), each
// on its own simulated radio, same run. Prints a client's T 1 -> TX ON on the wire, a client's f ->
// answer, and the console's CPU idle and with 16 clients polling f, m and t ten times a second.
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.hpp"
#include "support/sim_process.hpp"
#include "support/tx_frames.hpp"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int CONSOLE_PORT = 14732;
constexpr int DAEMON_PORT = 14734;

struct Figures {
    double median, p99;
};
Figures figures(std::vector<double> ms) {
    std::ranges::sort(ms);
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}

Figures answer_ms(int port, int count) {
    Line client(port);
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        client.send("f\n");
        client.line();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return figures(ms);
}

// T 1 written -> TX ON logged by the radio; the client lets go and the radio settles between presses.
Figures ptt_ms(int port, SimProcess& radio, int count) {
    Line client(port);
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        const double start = wall_seconds();
        client.send("T 1\n");
        client.line();
        std::optional<SimProcess::LogLine> on;
        while (!(on = radio.find(TX_ON, start))) std::this_thread::sleep_for(std::chrono::microseconds(200));
        ms.push_back((on->time - start) * 1000.0);
        client.send("T 0\n");
        client.line();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    return figures(ms);
}

double cpu_seconds(qint64 pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = stat.readAll().split(')').last().split(' ');
    return (fields[12].toDouble() + fields[13].toDouble()) / double(sysconf(_SC_CLK_TCK));  // utime, stime
}

double cpu_percent_over(qint64 pid, int seconds) {
    const double before = cpu_seconds(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    return (cpu_seconds(pid) - before) * 100.0 / seconds;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qt(argc, argv);
    QTemporaryDir dir;
    SimProcess ours(SELVANE_RIGSIM, dir.path(), "COM3");
    QTemporaryDir daemon_dir;  // each radio logs to its own folder
    SimProcess theirs(SELVANE_RIGSIM, daemon_dir.path(), "COM4");
    QFile defaults(dir.filePath("rig_defaults.json"));
    if (!defaults.open(QIODevice::WriteOnly)) return 1;
    defaults.write(QByteArray("{\"share_port\": ") + QByteArray::number(CONSOLE_PORT) + "}");
    defaults.close();
    QProcess console, daemon;
    console.setWorkingDirectory(dir.path());
    daemon.setWorkingDirectory(daemon_dir.path());
    console.start(SELVANE_CONSOLE, {});
    daemon.start("rigctld", {"-m", "3073", "-r", "./COM4", "-s", "115200", "-T", "127.0.0.1", "-t",
                             QString::number(DAEMON_PORT)});
    for (int port : {CONSOLE_PORT, DAEMON_PORT}) {
        while (!Line(port).ok()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));  // the console's first polls arrive

    const Figures console_f = answer_ms(CONSOLE_PORT, 2000), daemon_f = answer_ms(DAEMON_PORT, 2000);
    const Figures console_t = ptt_ms(CONSOLE_PORT, ours, 50), daemon_t = ptt_ms(DAEMON_PORT, theirs, 50);
    const double idle = cpu_percent_over(console.processId(), 10);
    std::atomic<bool> polling = true;
    std::vector<std::thread> pollers;
    for (int i = 0; i < 16; ++i) {
        pollers.emplace_back([&] {
            Line client(CONSOLE_PORT);
            while (polling) {
                client.send("f\nm\nt\n");
                for (int n = 0; n < 4; ++n) client.line();
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double loaded = cpu_percent_over(console.processId(), 10);
    polling = false;
    for (auto& t : pollers) t.join();

    std::printf("| Figure | Selvane | rigctld -m 3073 |\n|---|---|---|\n");
    std::printf("| f -> answer, median / p99 (ms) | %.3f / %.3f | %.3f / %.3f |\n", console_f.median,
                console_f.p99, daemon_f.median, daemon_f.p99);
    std::printf("| T 1 -> TX ON on the wire, median / p99 (ms) | %.1f / %.1f | %.1f / %.1f |\n",
                console_t.median, console_t.p99, daemon_t.median, daemon_t.p99);
    std::printf("| console CPU idle / with 16 polling clients (%%) | %.1f / %.1f | |\n", idle, loaded);
    for (QProcess* p : {&console, &daemon}) {
        p->terminate();
        p->waitForFinished(5000);
    }
    return 0;
}
