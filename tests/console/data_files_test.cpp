// SPDX-License-Identifier: GPL-3.0-or-later
// The data files as a desktop may hold them, met by the real console: a decimal-comma locale, pipes
// under the files' names, a memory file that is a link into another folder.
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QListWidget>
#include <QTemporaryFile>
#include <QTest>

#include "support/built_locale.hpp"
#include "support/console_fixture.hpp"

namespace {

const QByteArray SLOT_1 = R"("1": {"hz": 7074000, "mode": "USB", "filter": "FIL1", "name": "FT8"})";

bool is_pipe(const QString& path) {
    struct stat status {};
    return ::lstat(path.toLocal8Bit().constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// What the program writes to standard error while it lives.
class StandardError {
public:
    StandardError() : saved_(::dup(STDERR_FILENO)) {
        if (capture_.open()) ::dup2(capture_.handle(), STDERR_FILENO);
    }
    ~StandardError() { restore(); }
    StandardError(const StandardError&) = delete;
    StandardError& operator=(const StandardError&) = delete;
    QByteArray text() {
        restore();
        return read_file(capture_.fileName());
    }

private:
    void restore() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    QTemporaryFile capture_;
    int saved_;
};

}  // namespace

class DataFilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;

    void start(const std::function<void(const QDir&)>& prepare) {
        console = std::make_unique<ConsoleFixture>(nullptr, prepare);
        console->settle();
        app = console->app;
    }
    QString row(int n) { return app->mem_list->item(n - 1)->text(); }
    QString path(const char* name) { return console->dir.filePath(name); }
    void save_slot_2() {
        app->var_mem_slot = "2";
        app->var_mem_name = "7.1 LSB FIL1 net";
        console->click("Save");
    }

private slots:
    void cleanup() { console.reset(); }

    // Qt takes the locale from the desktop; a German one writes decimals with a comma.
    void aGermanDesktopReadsTheFilesLikeAnyOther() {
        const BuiltLocale german("de_DE");
        QVERIFY(german.active());
        start([](const QDir& dir) {
            write_file(dir.filePath("rig_memories.json"), "{\"version\": 1.5, \"slots\": {" + SLOT_1 + "}}");
            write_file(dir.filePath("rig_defaults.json"), R"({"target_volume": 75.9, "com_port": "COM4"})");
        });
        QCOMPARE(row(1), QString("1: 7.074000 40m USB/FIL1 — FT8"));
        QCOMPARE(app->var_target_volume.get(), std::string("75"));
        QCOMPARE(app->var_com_port.get(), std::string("COM4"));
        save_slot_2();
        QVERIFY(console->dialogs->shown.empty());
        const QByteArray saved = read_file(path("rig_memories.json"));
        QVERIFY2(saved.contains("\"version\": 1.5,") && saved.contains("\"name\": \"FT8\""),
                 saved.constData());
        QVERIFY(!QFile::exists(path("rig_memories.json.unreadable")));
    }

    // Nothing waits for a writer or a reader that never comes: a pipe without a reader takes no row.
    void pipesUnderTheFileNamesNeitherBlockNorStopTheConsole() {
        start([](const QDir& dir) {
            for (const char* name : {"rig_memories.json", "rig_defaults.json", "rig_log.csv"}) {
                QCOMPARE(::mkfifo(dir.filePath(name).toLocal8Bit().constData(), 0644), 0);
            }
        });
        QCOMPARE(row(1), QString("1: (empty)"));
        QCOMPARE(app->var_com_port.get(), std::string("COM3"));
        StandardError standard_error;
        save_slot_2();
        QCOMPARE(row(2), QString("2: 7.100000 40m LSB/FIL1 — net"));
        QVERIFY(read_file(path("rig_memories.json")).contains("\"name\": \"net\""));
        QVERIFY(is_pipe(path("rig_memories.json.unreadable")) && is_pipe(path("rig_defaults.json")));
        QCOMPARE(
            standard_error.text(),
            QByteArray("selvane: could not write rig_log.csv: MEM_SAVE row (No such device or address)\n"));
        QVERIFY(console->dialogs->shown.empty());
    }

    // A memory file kept in a synced folder and linked in stays linked, and the folder's copy changes.
    void aLinkedMemoryFileStaysALink() {
        start([](const QDir& dir) {
            QVERIFY(dir.mkdir("synced"));
            write_file(dir.filePath("synced/memories.json"), "{\"slots\": {" + SLOT_1 + "}}");
            QVERIFY(QFile::link("synced/memories.json", dir.filePath("rig_memories.json")));
        });
        QCOMPARE(row(1), QString("1: 7.074000 40m USB/FIL1 — FT8"));
        save_slot_2();
        QVERIFY(console->dialogs->shown.empty());
        QCOMPARE(QFileInfo(path("rig_memories.json")).symLinkTarget(), path("synced/memories.json"));
        const QByteArray saved = read_file(path("synced/memories.json"));
        QVERIFY2(saved.contains("\"name\": \"FT8\"") && saved.contains("\"name\": \"net\""),
                 saved.constData());
    }

    // The file's own mode decides, even for root, who passes every access check.
    void aReadOnlyMemoryFileShowsTheBoxAndStaysAsItWas() {
        start([](const QDir& dir) {
            write_file(dir.filePath("rig_memories.json"), "{\"slots\": {" + SLOT_1 + "}}");
            QFile::setPermissions(dir.filePath("rig_memories.json"), QFile::ReadOwner | QFile::ReadOther);
        });
        const QByteArray before = read_file(path("rig_memories.json"));
        save_slot_2();
        QCOMPARE(console->dialogs->shown.size(), std::size_t{1});
        QCOMPARE(console->dialogs->shown[0].title, std::string("Save Memory"));
        QCOMPARE(console->dialogs->shown[0].text,
                 std::string("Could not write rig_memories.json: Permission denied."));
        QCOMPARE(row(2), QString("2: (empty)"));
        QCOMPARE(read_file(path("rig_memories.json")), before);
        QVERIFY(console->log_rows().empty());
    }
};

QTEST_MAIN(DataFilesTest)
#include "data_files_test.moc"
