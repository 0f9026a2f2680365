// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/console_fixture.hpp"

#include <QDir>
#include <QFile>
#include <QTest>

#include "support/captions.hpp"

namespace {
// The working directory is the whole process's: each fixture gives back the one it found, so fixtures must
// end newest first, or a console goes on writing its files wherever the test was started.
std::vector<const ConsoleFixture*> live_fixtures;
}  // namespace

PortOpener unopenable_port() {
    return [](const std::string& port) -> std::unique_ptr<SerialPort> {
        throw LinkError("OpenError", port + ": no such port in this test");
    };
}

ConsoleFixture::ConsoleFixture(PortOpener open_port, const std::function<void(const QDir&)>& prepare)
    : previous_dir_(QDir::currentPath()) {
    live_fixtures.push_back(this);
    QDir::setCurrent(dir.path());  // the console's files live in its working directory
    if (prepare) prepare(QDir(dir.path()));
    window = std::make_unique<QMainWindow>();
    app = new RigMonitorApp(window.get(),
                            {dialogs, [this] { return now; }, open_port ? open_port : unopenable_port()});
    if (!open_port) stand_in_for_the_worker();
}

void ConsoleFixture::stand_in_for_the_worker() {
    // The failed worker closed the queue behind it; the test takes frames from it in the worker's place.
    if (!QTest::qWaitFor([this] { return !app->link.worker_running(); }, 5000))
        qFatal("the worker does not end");
    app->link.cmd_q().open();
}

ConsoleFixture::~ConsoleFixture() {
    app->on_close();
    window.reset();
    if (live_fixtures.back() != this)
        qFatal("ConsoleFixtures must end newest first: reset the old one before making another");
    live_fixtures.pop_back();
    QDir::setCurrent(previous_dir_);
}

void ConsoleFixture::settle() {
    QTRY_VERIFY(!app->link.worker_running());
    app->pump_queue();
}

void ConsoleFixture::write_queued() {
    CommandQueue& queue = app->link.cmd_q();
    while (auto entry = queue.try_take()) {
        written_.push_back(bytes_to_hex(entry->frame));
        queue.finish(entry->ticket);
    }
}

std::vector<std::string> ConsoleFixture::take_frames() {
    write_queued();
    return std::exchange(written_, {});
}

void ConsoleFixture::write_frames_as_queued(bool on) {
    Doorbell& bell = app->link.cmd_q().doorbell();
    if (!writer_) {
        writer_ = new QSocketNotifier(bell.fd(), QSocketNotifier::Read, app);
        QObject::connect(writer_, &QSocketNotifier::activated, app, [this, &bell] {
            bell.clear();
            write_queued();
        });
    }
    writer_->setEnabled(on);
}

std::vector<std::string> ConsoleFixture::log_rows() const {
    QFile file(dir.filePath("rig_log.csv"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<std::string> rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith("timestamp_local,")) continue;
        rows.push_back(line.mid(20).chopped(1).toStdString());  // after "YYYY-MM-DD HH:MM:SS,", before CR
    }
    return rows;
}

std::unique_ptr<ConsoleFixture> ConsoleFixture::settled() {
    auto console = std::make_unique<ConsoleFixture>();
    console->settle();
    return console;
}

void ConsoleFixture::arrive(const RigState& snapshot) {
    RigState made_now = snapshot;
    // As a radio reports once it has answered every frame written so far.
    if (made_now.answered_through == 0) made_now.answered_through = app->link.cmd_q().last_ticket();
    app->link.state_q().put(made_now);
    app->pump_queue();
}

QPushButton* ConsoleFixture::button(const QString& text) const {
    return find_by_caption<QPushButton>(window.get(), text);
}

void ConsoleFixture::click(const QString& text) { QTest::mouseClick(button(text), Qt::LeftButton); }

RigState radio_state(const std::function<void(RigState&)>& edit) {
    RigState state = RigState::with_status("OK");
    edit(state);
    return state;
}

void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
