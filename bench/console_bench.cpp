// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end figures of the console against the simulator program, in a real window:
//   console_bench [--presses N]   push-to-talk, "Set Freq" and radio-to-screen latency, start-up, poll period
//   console_bench --soak SECONDS  resident memory and snapshot count over a long run with a drifting S-meter
//   console_bench --memories      reading the radio's 101 channels: time to the full table, and the fast
//                                 poll period and push-to-talk meanwhile
// With --scope the radio streams its scope at the line's full rate and the window shows it: the figures
// above, and how soon a sweep is on the screen; a soak then damages 1 % of the line's bytes and checks
// every sweep shown against the sweeps the radio sent. With --maximised the window covers the screen.
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "bench_support.hpp"
#include "civ/commands.hpp"
#include "civ/keyer.hpp"
#include "console/panels/radio_memories.hpp"
#include "console/rig_monitor_app.hpp"
#include "cw/cw_text.hpp"
#include "scope_watch.hpp"
#include "support/captions.hpp"
#include "support/sim_process.hpp"

namespace {

double now() { return wall_seconds(); }

// When this process started, from the kernel's own record.
double process_start_epoch() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) fields >> field;  // field 22: start time in clock ticks after boot
    std::ifstream uptime("/proc/uptime");
    double up = 0;
    uptime >> up;
    return now() - up + std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Every sweep shown is one the radio sent, as it meant it or as the line noise left it (damage only to
// amplitudes, which nothing on the line can detect); any other is a sweep assembled wrong.
void report_scope_soak(SimProcess& sim, const ScopeWatch& watch, std::uint64_t dropped, double seconds) {
    std::set<std::string> meant, as_sent;
    long sent = 0, damaged = 0;
    for (const auto& line : sim.log()) {
        if (!line.text.starts_with("SWEEP ")) continue;
        std::istringstream fields(line.text.substr(6));
        std::string intended, arrived;
        fields >> intended >> arrived;
        ++sent;
        meant.insert(intended);
        if (arrived != intended) ++damaged;
        if (arrived != "-") as_sent.insert(arrived);
    }
    long intact = 0, amplitude_damage = 0, wrong = 0;
    for (const std::uint64_t fingerprint : watch.shown_fingerprints) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fingerprint));
        if (meant.contains(hex))
            ++intact;
        else if (as_sent.contains(hex))
            ++amplitude_damage;
        else
            ++wrong;
    }
    std::printf(
        "scope soak %.0f s, 1 %% of the line's bytes damaged: %ld sweeps sent, %ld of them damaged; %zu "
        "shown: "
        "%ld as sent undamaged, %ld with amplitudes damaged past every check, %ld assembled wrong; "
        "%llu dropped as damaged, %llu replaced by a newer one before the window took it\n",
        seconds, sent, damaged, watch.shown_fingerprints.size(), intact, amplitude_damage, wrong,
        static_cast<unsigned long long>(dropped), static_cast<unsigned long long>(watch.skipped));
}

}  // namespace

int main(int argc, char** argv) {
    const double started = process_start_epoch();
    QApplication qt(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int presses = args.contains("--presses") ? args.at(args.indexOf("--presses") + 1).toInt() : 50;
    const double soak_sec = args.contains("--soak") ? args.at(args.indexOf("--soak") + 1).toDouble() : 0;
    const bool scope = args.contains("--scope");
    const bool maximised = args.contains("--maximised");  // the window over the whole screen

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QStringList sim_options;
    if (scope) {
        QFile defaults(dir.filePath("rig_defaults.json"));
        if (!defaults.open(QIODevice::WriteOnly) || defaults.write(R"({"scope_on": true})") < 0) return 1;
        sim_options << "--scope";
        if (soak_sec > 0)
            sim_options << "--corrupt"
                        << "1";
    }
    SimProcess sim(SELVANE_RIGSIM, dir.path(), "COM3",
                   soak_sec > 0 ? SimProcess::drifting : SimProcess::quiet, sim_options);
    const double sim_ready = now();
    QMainWindow window;
    RigMonitorApp console(&window);
    window.show();
    if (maximised) window.resize(window.screen()->availableGeometry().size());
    QApplication::setActiveWindow(&window);
    const auto frequency_shown = [&] { return console.var_live_vfo_freq.get() != std::string(UNKNOWN_TEXT); };
    if (!wait_for(frequency_shown)) return std::fprintf(stderr, "no frequency on screen\n"), 1;
    const double first_frequency = now();
    std::optional<ScopeWatch> watch;
    if (scope) {
        watch.emplace(console);
        if (!wait_for([&] { return !watch->draw_ms.empty(); }))
            return std::fprintf(stderr, "no sweep on screen\n"), 1;
        std::printf("scope views %d x %d pixels\n", console.scope_display->views->width(),
                    console.scope_display->views->height());
    }

    if (soak_sec > 0) {
        const long start_kib = resident_kib();
        long snapshots = 0;
        double last_update = console.cur.last_update_epoch;
        const double end = now() + soak_sec;
        while (now() < end) {
            wait_for(
                [&] {
                    if (watch) watch->look();
                    return console.cur.last_update_epoch != last_update;
                },
                end - now());
            if (console.cur.last_update_epoch != last_update)
                ++snapshots;  // each publication has its own time
            last_update = console.cur.last_update_epoch;
        }
        std::printf(
            "soak %.0f s: resident %ld KiB at start, %ld KiB at end (growth %ld KiB, peak %ld KiB); "
            "%ld snapshots merged (%.1f/s)\n",
            soak_sec, start_kib, resident_kib(), resident_kib() - start_kib, resident_kib("VmHWM:"),
            snapshots, static_cast<double>(snapshots) / soak_sec);
        if (watch) report_scope_soak(sim, *watch, console.link.scope().dropped(), soak_sec);
        return 0;
    }

    std::mt19937 rng(7300);
    std::uniform_real_distribution<double> pause(0.05, 0.4);  // so each action meets the pass at a new phase
    const std::string tx_on = bytes_to_hex(set_tx_frame(true)), tx_off = bytes_to_hex(set_tx_frame(false));
    const auto fast_poll_periods = [&](Series& period, double from, double to) {
        double previous = 0;
        for (const auto& line : sim.log()) {
            if (line.time < from || line.time > to || line.text != "FE FE 94 E0 25 00 FD") continue;
            if (previous > 0) period.ms.push_back((line.time - previous) * 1000);
            previous = line.time;
        }
    };

    if (args.contains("--memories")) {
        console.on_radio_memories();
        RadioMemoriesWindow& memories = *console.radio_memories;
        Series table{"\"Read\" → all 101 channels in the table"},
            period{"fast poll period, during the reads"};
        Series ptt{"space press → TX ON at the radio, during the reads"};
        for (int i = 0; i < presses / 5 + 1; ++i) {
            idle(pause(rng));
            const double read = now();
            memories.on_read();
            bool pressed = false;
            while (memories.progress->value() < 101 && now() - read < 30) {
                idle(0.02 + pause(rng) / 4);
                const double at = now();
                if (!pressed) {
                    QTest::keyPress(&window, Qt::Key_Space);
                    if (!wait_for([&] { return sim.find(tx_on, at).has_value(); })) return 1;
                    ptt.ms.push_back((sim.find(tx_on, at)->time - at) * 1000);
                } else {
                    QTest::keyRelease(&window, Qt::Key_Space);
                    if (!wait_for([&] { return sim.find(tx_off, at).has_value(); })) return 1;
                }
                pressed = !pressed;
            }
            if (pressed) QTest::keyRelease(&window, Qt::Key_Space);
            if (memories.progress->value() < 101)
                return std::fprintf(stderr, "the table never filled: %d\n", memories.progress->value()), 1;
            const double full = now();
            table.ms.push_back((full - read) * 1000);
            fast_poll_periods(period, read, full);
            idle(0.5);
        }
        std::printf(
            "| measurement | n | median ms | p99 ms | min ms | max ms |\n|---|---|---|---|---|---|\n");
        for (Series* s : {&table, &period, &ptt}) s->print();
        return 0;
    }

    Series press{"space press → TX ON at the radio"}, release{"space release → TX OFF at the radio"};
    for (int i = 0; i < presses; ++i) {
        idle(pause(rng));
        const double down = now();
        QTest::keyPress(&window, Qt::Key_Space);
        if (!wait_for([&] { return sim.find(tx_on, down).has_value(); })) return 1;
        press.ms.push_back((sim.find(tx_on, down)->time - down) * 1000);
        idle(pause(rng));
        const double up = now();
        QTest::keyRelease(&window, Qt::Key_Space);
        if (!wait_for([&] { return sim.find(tx_off, up).has_value(); })) return 1;
        release.ms.push_back((sim.find(tx_off, up)->time - up) * 1000);
    }

    Series set_freq{"\"Set Freq\" click → frequency frame at the radio"};
    QPushButton* set_freq_button = find_by_caption<QPushButton>(&window, SET_FREQ_TEXT);
    for (int i = 0; i < presses; ++i) {
        idle(pause(rng));
        const std::int64_t hz = 14100000 + 1000 * i;
        console.var_target_freq_mhz = fmt_mhz(hz);
        const std::string frame = bytes_to_hex(set_frequency_frame(hz));
        const double clicked = now();
        QTest::mouseClick(set_freq_button, Qt::LeftButton);
        if (!wait_for([&] { return sim.find(frame, clicked).has_value(); })) return 1;
        set_freq.ms.push_back((sim.find(frame, clicked)->time - clicked) * 1000);
    }

    // Escape while the radio's keyer sends: the stop is a keying frame, ahead of every queued set.
    Series escape{"Escape while CW is sent → 17 FF at the radio"};
    console.send_mode("CW", "FIL2");
    console.set_cw_speed(cw_wpm_to_0_255(CW_WPM_MAX));
    if (!wait_for([&] { return console.cur.vfo_sel_mode == "CW" && console.cur.key_speed_0_255 == 255; }))
        return std::fprintf(stderr, "the radio is not in CW\n"), 1;
    const std::string cw_stop = bytes_to_hex(cw_stop_frame()),
                      text = bytes_to_hex(cw_text_frame("PARIS PARIS"));
    for (int i = 0; i < presses; ++i) {
        const double sent = now();
        console.send_cw("PARIS PARIS", nullptr);
        if (!wait_for([&] { return sim.find(text, sent).has_value(); })) return 1;
        idle(pause(rng) / 2);
        const double pressed = now();
        QTest::keyPress(&window, Qt::Key_Escape);
        if (!wait_for([&] { return sim.find(cw_stop, pressed).has_value(); })) return 1;
        escape.ms.push_back((sim.find(cw_stop, pressed)->time - pressed) * 1000);
        QTest::keyRelease(&window, Qt::Key_Escape);
    }
    console.send_mode("USB", "FIL1");

    // The operator tunes the radio itself: with transceive on (the radio's default) it tells the line at
    // once; without it the console learns the frequency from its next poll.
    const auto dial_to_screen = [&](Series& screen) {
        for (int i = 0; i < presses; ++i) {
            idle(pause(rng));
            const double asked = now();
            sim.turn_dial();
            std::optional<SimProcess::LogLine> dial;
            if (!wait_for([&] { return (dial = sim.find_prefix("DIAL ", asked)).has_value(); })) return false;
            const std::string shown = fmt_freq(std::stoll(dial->text.substr(5)));
            if (!wait_for([&] { return console.var_live_vfo_freq.get() == shown; })) return false;
            screen.ms.push_back((now() - dial->time) * 1000);
        }
        return true;
    };
    Series screen{"radio's dial turned → live panel shows it (transceive on)"};
    if (!dial_to_screen(screen)) return 1;

    // The cadence of the fast cycle over the actions above, and over ten seconds of an idle operator.
    Series busy_period{"fast poll period, during the actions above"};
    fast_poll_periods(busy_period, 0, now());
    const double idle_from = now();
    idle(10);
    Series idle_period{"fast poll period, idle operator"};
    fast_poll_periods(idle_period, idle_from, now());

    sim.stop();
    sim.set_options({"--no-transceive"});
    sim.start();
    console.restart_worker("COM3");
    if (!wait_for([&] { return console.var_status.get() == "OK"; })) return 1;
    Series polled_screen{"radio's dial turned → live panel shows it (transceive off)"};
    if (!dial_to_screen(polled_screen)) return 1;

    std::printf("| measurement | n | median ms | p99 ms | min ms | max ms |\n|---|---|---|---|---|---|\n");
    for (Series* s :
         {&press, &release, &set_freq, &escape, &screen, &polled_screen, &idle_period, &busy_period}) {
        s->print();
    }
    if (watch) {
        Series drawn{"sweep's last division read → both scope views painted"};
        drawn.ms = watch->draw_ms;
        drawn.print();
    }
    std::printf(
        "\nstart-up: process start → first live frequency %.0f ms (of which the simulator's start %.0f ms); "
        "console construction → first frequency %.0f ms\n",
        (first_frequency - started) * 1000, (sim_ready - started) * 1000,
        (first_frequency - sim_ready) * 1000);
    return 0;
}
