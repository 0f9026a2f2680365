// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QListWidget>
#include <QTest>

#include "support/console_fixture.hpp"

namespace {
using Strings = std::vector<std::string>;
using Box = RecordingDialogs::Box;

}  // namespace

// Exercises the memory panel through the slot list, the edit fields and the Save, Recall and
// Delete buttons, and compares the results with the JSON file on disk, the event log, the frames
// and the dialogs. Most tests set the app's variables directly and then click a button by its
// caption. Those that need stored slots call start_with, which replaces the console that init
// made, so variables must be set after that call. Entries are read leniently, and what cannot be
// used is replaced, marked or reported without harming other slots.
class MemoriesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;

    // A console started in a directory whose memory file holds these slots.
    void start_with(const char* slot_members) {
        // The old console has to go before the new one is built; a plain assignment would build
        // the new one while the old still existed.
        console.reset();
        // The argument is the inside of the "slots" object, without its braces, and is pasted in
        // as raw JSON. That lets a test store malformed or unusual entries that Save would not
        // write.
        console = std::make_unique<ConsoleFixture>(nullptr, [slot_members](const QDir& dir) {
            write_file(dir.filePath("rig_memories.json"), QByteArray("{\"slots\": {") + slot_members + "}}");
        });
        console->settle();
        app = console->app;
    }
    // Slots count from 1, list rows from 0.
    QString row(int n) { return app->mem_list->item(n - 1)->text(); }
    // Reads the disk each time, so it shows what was really written and not what the app holds.
    QByteArray memory_file() { return read_file(console->dir.filePath("rig_memories.json")); }

private slots:
    void init() {
        console.reset();  // one console, one working directory at a time
        console = ConsoleFixture::settled();
        app = console->app;
    }
    void cleanup() { console.reset(); }

    void listShowsTwentySlots() {
        QCOMPARE(app->mem_list->count(), 20);
        QCOMPARE(row(1), QString("1: (empty)"));
        QCOMPARE(row(20), QString("20: (empty)"));
        // Mode and filter are shown in upper case however they are stored. A slot whose hz is not
        // a number is "(invalid)", while a null slot looks the same as one that is absent.
        start_with(R"("3": {"hz": 7238000, "mode": "lsb", "filter": "fil1", "name": "SSB net"},
                      "4": {"hz": "abc"}, "5": null)");
        QCOMPARE(row(3), QString("3: 7.238000 40m LSB/FIL1 — SSB net"));
        QCOMPARE(row(4), QString("4: (invalid)"));
        QCOMPARE(row(5), QString("5: (empty)"));
    }

    void selectingARowLoadsTheFields() {
        start_with(R"("5": {"hz": 7074000, "mode": "USB", "filter": "FIL1", "name": "FT8"},
                      "6": {"hz": 11000000, "mode": "digi", "filter": "FIL3", "name": "odd"})");
        // Gives the name field some text, so the check below proves that selecting a row replaces
        // it.
        app->var_mem_name = "typed";
        app->mem_list->setCurrentRow(4);
        QCOMPARE((Strings{app->var_mem_slot.get(), app->var_mem_freq_mhz.get(), app->var_mem_band.get(),
                          app->var_mem_name.get(), app->var_mem_mode.get(), app->var_mem_filter.get()}),
                 (Strings{"5", "7.074000", "40m", "FT8", "USB", "FIL1"}));
        app->mem_list->setCurrentRow(5);  // out of band, unknown mode: those fields stay
        QCOMPARE((Strings{app->var_mem_freq_mhz.get(), app->var_mem_band.get(), app->var_mem_mode.get(),
                          app->var_mem_filter.get()}),
                 (Strings{"11.000000", "40m", "USB", "FIL3"}));
        app->mem_list->setCurrentRow(8);  // empty slot: only the name is cleared
        QCOMPARE(app->var_mem_slot.get(), std::string("9"));
        QCOMPARE(app->var_mem_name.get(), std::string(""));
        QCOMPARE(app->var_mem_freq_mhz.get(), std::string("11.000000"));
        // Selecting a row only fills the edit fields; tuning the radio takes a Recall.
        QVERIFY(console->take_frames().empty() && console->log_rows().empty());
    }

    void saveFromAMemoryLineOrFromTheFields() {
        app->var_mem_slot = "2";
        // A name that reads as frequency, mode, filter and name is taken apart and used instead of
        // the other fields. The field itself keeps the full line, while the slot stores only "FT8
        // calling".
        app->var_mem_name = "14.074 usb fil1 FT8 calling";
        app->var_mem_freq_mhz = "abc";  // not read for a memory line
        console->click("Save");
        QCOMPARE(row(2), QString("2: 14.074000 20m USB/FIL1 — FT8 calling"));
        QCOMPARE(app->var_mem_name.get(), std::string("14.074 usb fil1 FT8 calling"));

        app->var_mem_slot = "3";
        // Not a memory line, so the separate fields are used. The spaces around the frequency are
        // ignored, and 7.0745 MHz becomes 7074500 Hz.
        app->var_mem_name = "Joe's net";
        app->var_mem_freq_mhz = " 7.0745 ";
        app->var_mem_mode = "LSB";
        console->click("Save");
        app->var_mem_slot = "4";
        // An empty name is allowed; its log row then ends in a space.
        app->var_mem_name = "";
        console->click("Save");
        QCOMPARE(console->log_rows(),
                 (Strings{"MEM_SAVE,2 14074000 USB FIL1 FT8 calling", "MEM_SAVE,3 7074500 LSB FIL1 Joe's net",
                          "MEM_SAVE,4 7074500 LSB FIL1 "}));
        QVERIFY(memory_file().contains("\"name\": \"Joe's net\""));
        // Saving leaves no row selected in the list.
        QVERIFY(app->mem_list->selectedItems().isEmpty());

        app->var_mem_freq_mhz = "abc";
        console->click("Save");
        // The frequency field still holds "abc", so falling back to the fields would add a second
        // box. The single box expected below shows that this does not happen.
        app->var_mem_name = "inf USB FIL1 net";  // a failed parse: stops without a box
        console->click("Save");
        QCOMPARE(console->dialogs->shown,
                 (std::vector<Box>{{"error", "Save Memory", "Invalid memory frequency."}}));
        QCOMPARE(console->log_rows().size(), std::size_t{3});
    }

    void recallWritesTheTargetPanelAndQueuesFrequencyThenMode() {
        start_with(R"("3": {"hz": 7238000, "mode": "LSB", "filter": "FIL2", "name": "x"},
                      "4": {"hz": 14250000, "mode": "digi"}, "5": {"hz": 7030000, "mode": "digi", "filter": "FIL9"},
                      "6": {"hz": "14200000"}, "7": {"hz": null, "mode": "USB"}, "8": null)");
        app->var_mem_slot = "3";
        console->click("Recall");
        QCOMPARE((Strings{app->var_set_band.get(), app->var_target_freq_mhz.get(), app->var_set_mode.get(),
                          app->var_set_filter.get()}),
                 (Strings{"40m", "7.238000", "LSB", "FIL2"}));
        QVERIFY(app->_target_freq_manual_hold);
        // The frequency goes first, as decimal digit pairs with the lowest pair in front: 7238000
        // is 00 80 23 07 00. The second frame holds the mode and the filter, here 00 for LSB and
        // 02 for FIL2.
        QCOMPARE(console->take_frames(),
                 (Strings{"FE FE 94 E0 05 00 80 23 07 00 FD", "FE FE 94 E0 06 00 02 FD"}));
        // Unusable parts are replaced, not refused. The unknown mode "digi" becomes USB at 14.250
        // MHz but CW at 7.030 MHz, a missing filter or FIL9 becomes FIL1, and a frequency stored
        // as a string of digits still counts.
        for (const char* slot : {"4", "5", "6"}) {
            app->var_mem_slot = slot;
            console->click("Recall");
        }
        QCOMPARE(console->log_rows(),
                 (Strings{"MEM_RECALL,3 7238000 LSB FIL2", "MEM_RECALL,4 14250000 USB FIL1",
                          "MEM_RECALL,5 7030000 CW FIL1", "MEM_RECALL,6 14200000 USB FIL1"}));
        // Clears the frames of the three good recalls, so the last check covers only the two that
        // fail.
        console->take_frames();
        app->var_mem_slot = "7";
        console->click("Recall");
        app->var_mem_slot = "8";
        console->click("Recall");
        QCOMPARE(console->dialogs->shown,
                 (std::vector<Box>{{"error", "Recall Memory", "Invalid memory frequency data."},
                                   {"error", "Recall Memory", "Selected memory slot is empty."}}));
        QVERIFY(console->take_frames().empty());
    }

    void deleteRemovesAnEntryOnlyWhenThereIsOne() {
        // Slot 5 is null and looks empty in the list, but its key exists, so deleting it counts
        // and is logged. Slot 9 has no key, so nothing is logged for it.
        start_with(R"("5": null, "6": {"hz": 7074000, "mode": "USB", "filter": "FIL1", "name": ""})");
        app->var_mem_slot = "9";
        console->click("Delete");
        QVERIFY(console->log_rows().empty());
        app->var_mem_slot = "5";
        console->click("Delete");
        app->var_mem_slot = "6";
        console->click("Delete");
        QCOMPARE(console->log_rows(), (Strings{"MEM_DELETE,5", "MEM_DELETE,6"}));
        QCOMPARE(row(6), QString("6: (empty)"));
        QVERIFY(!memory_file().contains("\"6\""));
    }

    // A failed write leaves the store as it was: store, list and file agree.
    void unwritableMemoryFileShowsTheBoxAndChangesNothing() {
        start_with(R"("1": {"hz": 7074000, "mode": "USB", "filter": "FIL1", "name": "FT8"})");
        const QByteArray before = memory_file();
        const QString file = console->dir.filePath("rig_memories.json");
        const auto writable = QFile::permissions(file);
        // The file can still be read but not written. This needs an account bound by permission
        // bits; root on a Unix system would write anyway and no box would appear.
        QFile::setPermissions(file, QFile::ReadOwner);
        app->var_mem_slot = "2";
        app->var_mem_name = "7.1 LSB FIL1 net";
        console->click("Save");
        app->var_mem_slot = "1";
        console->click("Delete");
        QCOMPARE(console->dialogs->shown.size(), std::size_t{2});
        QCOMPARE(console->dialogs->shown[0].title, std::string("Save Memory"));
        QCOMPARE(console->dialogs->shown[1].title, std::string("Delete Memory"));
        QVERIFY(QString::fromStdString(console->dialogs->shown[0].text).contains("rig_memories.json"));
        QCOMPARE(row(1), QString("1: 7.074000 40m USB/FIL1 — FT8"));
        QCOMPARE(row(2), QString("2: (empty)"));
        QCOMPARE(memory_file(), before);
        // Rows are logged only for changes that reached the file.
        QVERIFY(console->log_rows().empty());

        app->var_mem_slot = "2";
        console->click("Recall");  // the failed save left nothing behind
        QCOMPARE(console->dialogs->shown.back().text, std::string("Selected memory slot is empty."));
        QFile::setPermissions(file, writable);
        // The name field still holds the line from the failed save, so the same entry now goes to
        // slot 3. Slot 1 must still be there, since its delete failed too.
        app->var_mem_slot = "3";
        console->click("Save");  // the next write holds only what succeeded
        QVERIFY(memory_file().contains("\"1\"") && memory_file().contains("\"3\""));
        QVERIFY(!memory_file().contains("\"2\""));
    }

    // Fixtures made here: a memory file and a defaults file nested hundreds of thousands of levels deep.
    void deeplyNestedFilesGiveFallbacksAndTheMemoryFileIsSetAsideOnSave() {
        // The brackets balance, so the text is valid JSON and only its depth is a problem: a
        // parser that calls itself for each level could run out of stack.
        const QByteArray deep = QByteArray(300000, '[') + QByteArray(300000, ']');
        const QByteArray memories = "{\"slots\": {\"1\": {\"hz\": 7074000, \"name\": " + deep + "}}}";
        console.reset();
        // Two files are needed, so start_with does not fit.
        console = std::make_unique<ConsoleFixture>(nullptr, [&](const QDir& dir) {
            write_file(dir.filePath("rig_memories.json"), memories);
            write_file(dir.filePath("rig_defaults.json"), "{\"com_port\": \"COM4\", \"x\": " + deep + "}");
        });
        console->settle();
        app = console->app;
        // The port comes before the deep part in the file, yet COM4 is not used: the file is
        // dropped as a whole. The same goes for slot 1, whose frequency would be fine by itself.
        QCOMPARE(app->var_com_port.get(), std::string("COM3"));
        QCOMPARE(row(1), QString("1: (empty)"));
        app->var_mem_name = "7.1 LSB FIL1 net";
        console->click("Save");
        // The unreadable bytes are kept unchanged under a second name, so the save does not
        // destroy them.
        QCOMPARE(read_file(console->dir.filePath("rig_memories.json.unreadable")), memories);
        QCOMPARE(row(1), QString("1: 7.100000 40m LSB/FIL1 — net"));
    }

    void aSlotWithANumberBeyondTheDoubleRangeSpoilsOnlyItself() {
        start_with(R"("1": {"hz": 1e400, "mode": "USB"}, "2": {"hz": 7074000, "mode": "USB", "filter": "FIL1",
                      "name": "FT8", "id": 123456789012345678901234})");
        QCOMPARE(row(1), QString("1: (invalid)"));
        QCOMPARE(row(2), QString("2: 7.074000 40m USB/FIL1 — FT8"));
        app->var_mem_slot = "3";
        app->var_mem_name = "7.1 LSB FIL1 net";
        console->click("Save");
        // Saving slot 3 rewrites the whole file, and the numbers must come through digit for
        // digit. A double cannot hold 1e400, and it would round the 24-digit id, so neither may
        // pass through one on the way.
        QVERIFY(memory_file().contains("\"hz\": 1e400,"));
        QVERIFY(memory_file().contains("\"id\": 123456789012345678901234\n"));
        QVERIFY(!QFile::exists(console->dir.filePath("rig_memories.json.unreadable")));
    }
};

QTEST_MAIN(MemoriesTest)
#include "memories_test.moc"
