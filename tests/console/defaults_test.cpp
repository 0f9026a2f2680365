// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTcpServer>
#include <QTest>
#include <clocale>

#include "console/share_server.hpp"
#include "support/built_locale.hpp"
#include "support/console_fixture.hpp"

namespace {
using Strings = std::vector<std::string>;

const char* const FALLBACK_FILE =
    "{\n"
    "  \"com_port\": \"COM3\",\n"
    "  \"set_band\": \"20m\",\n"
    "  \"set_mode\": \"USB\",\n"
    "  \"set_filter\": \"FIL1\",\n"
    "  \"target_freq_mhz\": \"14.200000\",\n"
    "  \"target_freq_step\": \"Finer\",\n"
    "  \"target_volume\": 50,\n"
    "  \"target_rf\": 50,\n"
    "  \"target_mic\": 50,\n"
    "  \"target_comp\": 0,\n"
    "  \"comp_on\": false,\n"
    "  \"target_monitor_level\": 64,\n"
    "  \"tx_offset_hz\": \"1000\",\n"
    "  \"tx_timeout_enabled\": true,\n"
    "  \"tx_timeout_sec\": \"120\",\n"
    "  \"mem_slot\": \"1\",\n"
    "  \"mem_name\": \"\",\n"
    "  \"mem_band\": \"20m\",\n"
    "  \"mem_freq_mhz\": \"14.200000\",\n"
    "  \"mem_mode\": \"USB\",\n"
    "  \"mem_filter\": \"FIL1\",\n"
    "  \"live_vfo_view\": \"selected\",\n"
    "  \"share_port\": 0,\n"
    "  \"scope_on\": false,\n"
    "  \"scope_height\": 300,\n"
    "  \"scope_contrast\": \"Auto\",\n"
    "  \"scope_colours\": \"Viridis\"\n"
    "}";

}  // namespace

class DefaultsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;

    void start_with(const QByteArray& json) {
        console.reset();
        console = std::make_unique<ConsoleFixture>(nullptr, [json](const QDir& dir) {
            QFile file(dir.filePath("rig_defaults.json"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(json);
        });
        console->settle();
        app = console->app;
    }
    Strings panel_values() const {
        return {app->var_com_port.get(),
                app->var_set_band.get(),
                app->var_set_mode.get(),
                app->var_set_filter.get(),
                app->var_target_freq_mhz.get(),
                app->var_target_freq_step_mhz.get(),
                app->var_target_volume.get(),
                app->var_target_rf.get(),
                app->var_target_mic.get(),
                std::to_string(app->var_target_comp),
                app->var_comp_on ? "true" : "false",
                std::to_string(app->var_target_monitor_level),
                app->var_tx_offset_hz.get(),
                app->var_tx_timeout_enabled.get() ? "true" : "false",
                app->var_tx_timeout_sec.get(),
                app->var_mem_slot.get(),
                app->var_mem_name.get(),
                app->var_mem_band.get(),
                app->var_mem_freq_mhz.get(),
                app->var_mem_mode.get(),
                app->var_mem_filter.get(),
                app->live_vfo_view};
    }
    QByteArray defaults_file() const { return read_file(console->dir.filePath("rig_defaults.json")); }

private slots:
    void cleanup() { console.reset(); }

    void missingOrNonObjectFileGivesEveryFallback() {
        const Strings fallbacks{"COM3", "20m", "USB",       "FIL1", "14.200000", "Finer",   "50",  "50",
                                "50",   "0",   "false",     "64",   "1000",      "true",    "120", "1",
                                "",     "20m", "14.200000", "USB",  "FIL1",      "selected"};
        start_with("[1, 2]");
        QCOMPARE(panel_values(), fallbacks);
        start_with("\xEF\xBB\xBF{\"com_port\": \"COM4\"}");  // a byte-order mark makes it unreadable
        QCOMPARE(panel_values(), fallbacks);
    }

    void eachKeyIsReadCheckedAndLimitedOnItsOwn() {
        start_with(R"({"com_port": " com4 ", "set_band": "20M", "set_mode": "lsb", "set_filter": "fil3",
                       "target_freq_mhz": "abc", "target_freq_step": "fine", "target_volume": 150,
                       "target_rf": "75", "target_mic": 75.9, "target_comp": 300, "comp_on": "on",
                       "target_monitor_level": -4, "tx_offset_hz": " -500 ", "tx_timeout_enabled": "no",
                       "tx_timeout_sec": 30, "mem_slot": 5, "mem_name": " Net ", "mem_band": "6m",
                       "mem_freq_mhz": "50.125", "mem_mode": "DIGI", "mem_filter": "fil2",
                       "live_vfo_view": "unselected", "extra": 1})");
        QCOMPARE(panel_values(), (Strings{"COM4", "20m", "LSB",    "FIL3", "abc",  "Finer",     "100", "75",
                                          "75",   "255", "true",   "0",    "-500", "false",     "30",  "5",
                                          "Net",  "6m",  "50.125", "USB",  "FIL2", "unselected"}));
        QCOMPARE(app->var_status.get().substr(0, 7), std::string("ERROR: "));  // started on COM4
        QVERIFY(app->btn_live_unselected->styleSheet().contains("#cfe8ff"));

        start_with(R"({"com_port": "COM9", "target_volume": "75.5", "target_rf": null, "target_mic": true,
                       "tx_timeout_enabled": null, "mem_slot": "05"})");
        const Strings values = panel_values();
        QCOMPARE((Strings{values[0], values[6], values[7], values[8], values[13], values[15]}),
                 (Strings{"COM3", "50", "50", "1", "false", "1"}));
    }

    // Qt takes the locale from the environment; under Turkish rules std::toupper leaves "i" as it is.
    void upperCasingIgnoresTheProcessLocale() {
        const BuiltLocale turkish("tr_TR");
        QVERIFY(turkish.active());
        start_with(R"({"set_filter": "fil2", "mem_filter": " fil3 ", "com_port": "com4"})");
        const Strings values = panel_values();
        QCOMPARE((Strings{values[0], values[3], values[20]}), (Strings{"COM4", "FIL2", "FIL3"}));
    }

    void setDefaultsWritesEveryKeyInOrder() {
        start_with("{\"extra\": 1}");
        QTest::mouseClick(app->btn_set_defaults, Qt::LeftButton);
        QCOMPARE(defaults_file(), QByteArray(FALLBACK_FILE));
        QCOMPARE(console->log_rows(), Strings{"SAVE_DEFAULTS,PORT=COM3"});
        QCOMPARE(app->var_status.get(), std::string("Defaults saved. They will load on next program start."));

        app->var_target_volume = "150";
        app->var_mem_name = "  Café ☕ ";
        QTest::mouseClick(app->btn_set_defaults, Qt::LeftButton);
        QVERIFY(defaults_file().contains("\"target_volume\": 150,"));
        QVERIFY(defaults_file().contains("\"mem_name\": \"Caf\\u00e9 \\u2615\","));
        QCOMPARE(console->log_rows().size(), std::size_t{2});
    }

    void sharePortTurnsSharingOnAtStartAndIsSavedBack() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        for (const QByteArray bad : {"0", "-1", "70000", "\"abc\"", "null"}) {
            start_with("{\"share_port\": " + bad + "}");
            QVERIFY2(!app->var_share_on.get() && !app->share_server->listening(), bad.constData());
        }
        start_with("{\"share_port\": \"" + QByteArray::number(port) + "\"}");
        QVERIFY(app->var_share_on.get() && app->share_server->listening());
        QCOMPARE(app->share_server->port(), port);
        QTest::mouseClick(app->btn_set_defaults, Qt::LeftButton);
        QVERIFY(defaults_file().contains(
            "  \"live_vfo_view\": \"selected\",\n  \"share_port\": " + QByteArray::number(port) + ",\n"));
    }

    void unreadableLevelWritesNothing() {
        start_with("{}");
        app->var_target_volume = "";
        QTest::mouseClick(app->btn_set_defaults, Qt::LeftButton);
        QCOMPARE(defaults_file(), QByteArray("{}"));
        QVERIFY(console->log_rows().empty() && console->dialogs->shown.empty());
    }

    void unwritableFileShowsTheBox() {
        start_with("{}");
        QFile::remove(console->dir.filePath("rig_defaults.json"));
        QDir(console->dir.path()).mkdir("rig_defaults.json");
        const std::string status = app->var_status.get();
        QTest::mouseClick(app->btn_set_defaults, Qt::LeftButton);
        QCOMPARE(console->dialogs->shown.size(), std::size_t{1});
        QCOMPARE(console->dialogs->shown[0].title, std::string("Set Defaults"));
        QVERIFY(QString::fromStdString(console->dialogs->shown[0].text).contains("rig_defaults.json"));
        QVERIFY(console->log_rows().empty());
        QCOMPARE(app->var_status.get(), status);
    }
};

QTEST_MAIN(DefaultsTest)
#include "defaults_test.moc"
