// SPDX-License-Identifier: GPL-3.0-or-later
// The "Radio Memories" window and the band keys on the simulated radio: what reaches the radio, what the
// window shows of its answers, the boxes and the event rows.
#include "console/panels/radio_memories.hpp"

#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

#include "rigsim/in_process_radio.hpp"
#include "store/memory_csv.hpp"
#include "support/captions.hpp"
#include "support/console_fixture.hpp"
#include "support/hex.hpp"

namespace {
using Strings = std::vector<std::string>;
using Box = RecordingDialogs::Box;
}  // namespace

class RadioMemoriesTest : public QObject {
    Q_OBJECT

    std::shared_ptr<InProcessRadio> radio;
    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;
    RadioMemoriesWindow* window = nullptr;

    QString cell(int channel, int column) const {
        const auto* item = window->table->item(channel - 1, column);
        return item ? item->text() : QString();
    }
    void click(const QString& text) {
        auto* b = find_by_caption<QPushButton>(window, text);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void read_all() {
        click("Read");
        QTRY_COMPARE_WITH_TIMEOUT(window->progress->value(), 101, 20000);
    }
    long written(const std::string& payload) const {
        return std::ranges::count(radio->events(), "write FE FE 94 E0 " + payload + " FD");
    }
    // Rows of the log that this test's actions wrote (the start-up writes none).
    Strings rows() const { return console->log_rows(); }

private slots:
    void init() {
        radio = InProcessRadio::create({.drift = false});
        console = std::make_unique<ConsoleFixture>(radio->opener());
        app = console->app;
        console->window->show();
        QTRY_VERIFY(app->cur.vfo_sel_hz.has_value());
        console->click("Radio Memories");
        window = app->radio_memories;
        QVERIFY(window && window->isVisible());
    }
    void cleanup() {
        console.reset();
        radio.reset();
    }

    void readFillsTheTableAndSelectsNoMemoryMode() {
        QCOMPARE(cell(5, 1), QString());  // not read yet
        read_all();
        QCOMPARE((QStringList{cell(5, 0), cell(5, 1), cell(5, 2), cell(5, 3), cell(5, 4), cell(5, 5)}),
                 (QStringList{"5", "DX SPLIT", "14.195000", "USB", "FIL1", "14.200000"}));
        QCOMPARE(cell(6, 1), QString("(blank)"));
        QCOMPARE(cell(100, 0), QString("P1"));
        QCOMPARE(cell(101, 2), QString("14.350000"));
        QCOMPARE(written("1A 00 00 99"), 1L);
        for (const auto& event : radio->events()) QVERIFY(!event.starts_with("write FE FE 94 E0 08"));
        QVERIFY(rows().empty());  // a read changes nothing
    }

    void tuneGoesThroughTheSetPaths() {
        read_all();
        window->select_channel(3);
        click("Tune");
        QCOMPARE(rows(), (Strings{"SET_FREQ,10116000", "SET_MODE,CW FIL2"}));
        QTRY_COMPARE(radio->with_radio([](const SimRadio& r) { return r.selected().hz; }), 10'116'000);
        QTRY_VERIFY(radio->with_radio([](const SimRadio& r) { return r.selected().mode == 0x03; }));
        QCOMPARE(app->var_target_freq_mhz.get(), std::string("10.116000"));
        window->select_channel(6);  // blank
        click("Tune");
        QCOMPARE(console->dialogs->shown.back(), (Box{"error", "Tune Channel", "The channel is blank."}));
    }

    void writeStoresTheVfoInUseAndShowsTheReadBack() {
        read_all();
        window->select_channel(7);
        window->name_entry->setText("NEW ~!");
        click("Write");
        QVERIFY(console->dialogs->shown.empty());  // a blank channel needs no confirmation
        QTRY_COMPARE(cell(7, 1), QString("NEW ~!"));
        QCOMPARE(cell(7, 2), QString("14.074000"));
        QCOMPARE(rows(), (Strings{"RADIO_MEM_WRITE,7 14074000 USB FIL1 NEW ~!"}));
        QVERIFY(radio->with_radio([](SimRadio& r) { return r.state().channels.at(7).name == "NEW ~!"; }));

        // A channel in use asks first; No sends nothing.
        console->dialogs->answer_yes = false;
        window->select_channel(1);
        click("Write");
        QCOMPARE(console->dialogs->shown.back(),
                 (Box{"question", "Write Channel", "Channel 1 is not blank. Replace it?"}));
        QCOMPARE(rows().size(), 1u);
        window->name_entry->setText("x");
        window->name_entry->setText(QString("\t"));
        click("Write");
        QCOMPARE(console->dialogs->shown.back().text,
                 std::string("A channel name has at most 10 letters, digits, blanks or symbols."));
    }

    void clearAsksThenBlanksTheChannel() {
        read_all();
        window->select_channel(2);
        click("Clear");
        QCOMPARE(console->dialogs->shown.back(), (Box{"question", "Clear Channel", "Clear channel 2?"}));
        QTRY_COMPARE(cell(2, 1), QString("(blank)"));
        QCOMPARE(rows(), (Strings{"RADIO_MEM_CLEAR,2"}));
        const auto boxes = console->dialogs->shown.size();
        click("Clear");  // blank already: nothing at all
        QCOMPARE(console->dialogs->shown.size(), boxes);
    }

    void importChecksEveryRowThenConfirmsTheCount() {
        read_all();
        const QString file = console->dir.filePath("channels.csv");
        write_file(file,
                   "channel,name,frequency_mhz,mode,filter,split_mhz\n"
                   "20,A,7.1,LSB,FIL1,\n"
                   "21,B,7.2,LSB,FIL9,\n");
        console->dialogs->chosen_file = file.toStdString();
        click("Import…");
        QCOMPARE(console->dialogs->shown.back(), (Box{"error", "Import Channels", "Row 3: no filter FIL9."}));
        QVERIFY(!radio->with_radio([](SimRadio& r) { return r.state().channels.contains(20); }));

        write_file(file,
                   "channel,name,frequency_mhz,mode,filter,split_mhz\n"
                   "1,40M NET,7.100000,LSB,FIL2,\n"  // as the radio holds it
                   "20,A,7.1,LSB,FIL1,\n"
                   "4,,,,,\n");
        click("Import…");
        QCOMPARE(console->dialogs->shown.back(),
                 (Box{"question", "Import Channels", "Write 2 channels to the radio?"}));
        QTRY_COMPARE(cell(20, 1), QString("A"));
        QTRY_COMPARE(cell(4, 1), QString("(blank)"));
        QCOMPARE(rows(), (Strings{"RADIO_MEM_IMPORT,2 channels.csv"}));

        const QString out = console->dir.filePath("out.csv");
        console->dialogs->chosen_file = out.toStdString();
        click("Export…");
        const auto exported = parse_memory_csv(read_file(out).toStdString());
        QCOMPARE(exported.bad_row, 0);
        QCOMPARE(exported.channels.size(), 101u);
        QCOMPARE(exported.channels[19].content->name, std::string("A"));
    }

    // The test plays the link on a console without a radio: channel 9's answer is lost on the line.
    void aReadWhoseAnswerTheLineLostIsAskedAgain() {
        console.reset();
        console = ConsoleFixture::settled();
        app = console->app;
        console->click("Radio Memories");
        window = app->radio_memories;
        MemoryHandOver& link = app->link.memory();
        click("Read");
        while (const auto payload = link.next_request()) {
            if (*payload != memory_read_payload(9))
                link.answered({*payload,
                               memory_write_payload({memory_payload_channel(*payload).value(), std::nullopt}),
                               false});
        }
        app->pump_queue();
        QCOMPARE(window->progress->value(), 100);
        QTRY_COMPARE_WITH_TIMEOUT(link.waiting(), 1u, 5000);
        QCOMPARE(link.next_request(), std::optional<Bytes>(memory_read_payload(9)));
        link.answered({memory_read_payload(9), memory_write_payload({9, std::nullopt}), false});
        app->pump_queue();
        QCOMPARE(window->progress->value(), 101);
        QCOMPARE(cell(9, 1), QString("(blank)"));
    }

    // Data mode (USB-D and the like) goes into what is written and comes back with what is recalled.
    void dataModeIsKeptByWriteTuneAndTheBandKeys() {
        app->send_mode("USB", "FIL1", true);
        QTRY_COMPARE(app->cur.vfo_sel_data, std::optional<bool>(true));
        read_all();
        window->select_channel(7);
        window->name_entry->setText("FT8");
        click("Write");
        QTRY_VERIFY(radio->with_radio([](SimRadio& r) { return r.state().channels.contains(7); }));
        QVERIFY(radio->with_radio([](SimRadio& r) { return r.state().channels.at(7).rx.data_mode; }));
        console->click("40m");
        QTRY_COMPARE(radio->with_radio([](const SimRadio& r) { return r.selected().hz; }), 7'074'000);
        QVERIFY(radio->with_radio([](SimRadio& r) { return r.state().band_stacks.at(0x05)[0].data_mode; }));

        QTRY_COMPARE(app->cur.vfo_sel_data, std::optional<bool>(false));  // the 40 m register has none
        window->select_channel(7);
        click("Tune");
        QTRY_VERIFY(radio->with_radio([](const SimRadio& r) { return r.selected().data; }));
        QCOMPARE(rows().back(), std::string("SET_MODE,USB-D FIL1"));
        console->click("40m");
        console->click("20m");
        QTRY_COMPARE(radio->with_radio([](const SimRadio& r) { return r.selected().hz; }), 14'074'000);
        QTRY_VERIFY(radio->with_radio([](const SimRadio& r) { return r.selected().data; }));
    }

    void aBandKeyKeepsTheBandLeftAndRecallsTheNewOne() {
        radio->with_radio([](SimRadio& r) { return r.turn_dial(1000); });  // 14.075 MHz, unannounced
        QTRY_COMPARE(app->cur.vfo_sel_hz, std::optional<std::int64_t>(14'075'000));
        console->click("40m");
        QTRY_COMPARE(radio->with_radio([](const SimRadio& r) { return r.selected().hz; }), 7'074'000);
        QCOMPARE(radio->with_radio([](SimRadio& r) { return r.state().band_stacks.at(0x05)[0]; }),
                 (MemorySetting{14'075'000, 0x01, 1}));
        QCOMPARE(rows(), (Strings{"SET_FREQ,7074000", "SET_MODE,LSB FIL1", "BAND_KEY,40m 7074000 LSB FIL1"}));
        QTRY_COMPARE(app->cur.vfo_sel_hz, std::optional<std::int64_t>(7'074'000));
        console->click("20m");
        QTRY_COMPARE(radio->with_radio([](const SimRadio& r) { return r.selected().hz; }), 14'075'000);
        QCOMPARE(app->var_set_band.get(), std::string("20m"));
    }
};

QTEST_MAIN(RadioMemoriesTest)
#include "radio_memories_test.moc"
