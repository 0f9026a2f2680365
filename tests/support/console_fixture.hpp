// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/rig_monitor_app.hpp"

// Records every modal box instead of showing it.
class RecordingDialogs final : public Dialogs {
public:
    struct Box {
        std::string kind, title, text;
        bool operator==(const Box&) const = default;
    };
    void error(const std::string& title, const std::string& text) override { show({"error", title, text}); }
    void info(const std::string& title, const std::string& text) override { show({"info", title, text}); }
    void warning(const std::string& title, const std::string& text) override {
        show({"warning", title, text});
    }
    std::vector<Box> shown;
    // What the operator does while a box is open.
    std::function<void()> while_open;

private:
    void show(Box box) {
        shown.push_back(std::move(box));
        if (while_open) while_open();
    }
};

// A console in a fresh working directory, on a clock the test moves, whose port cannot be opened unless a
// test gives one: its worker ends at once and the test stands in for it, so queued frames stay on cmd_q
// for the test to take.
class ConsoleFixture {
public:
    // `prepare` fills the working directory before the console starts there.
    explicit ConsoleFixture(PortOpener open_port = nullptr,
                            const std::function<void(const QDir&)>& prepare = {});
    ~ConsoleFixture();

    // A console whose start-up statuses have been merged.
    static std::unique_ptr<ConsoleFixture> settled();

    // Waits for the start-up worker to end and merges what it published.
    void settle();
    // A snapshot from the worker, merged by one tick; made after the radio answered every queued frame,
    // unless it says otherwise.
    void arrive(const RigState& snapshot);
    // The window's button with this text, and a left click on it.
    QPushButton* button(const QString& text) const;
    void click(const QString& text);
    // Frames on cmd_q, in hex, taken off the queue as a worker takes them (TX frames first) and written.
    std::vector<std::string> take_frames();
    // From now on (until called with false), a stand-in for the worker takes and writes every queued
    // frame at once; take_frames still returns them, in the order written.
    void write_frames_as_queued(bool on = true);
    // The event log's rows as "EVENT,details", without the header and the timestamps.
    std::vector<std::string> log_rows() const;

    QTemporaryDir dir;
    double now = 1.8e9;  // the console's wall clock, moved by tests
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    std::unique_ptr<QMainWindow> window;
    RigMonitorApp* app = nullptr;

    // After the console's own worker has ended: frames stay queued for the test (as after a restart).
    void stand_in_for_the_worker();

private:
    void write_queued();

    QString previous_dir_;
    std::vector<std::string> written_;
    QSocketNotifier* writer_ = nullptr;
};

PortOpener unopenable_port();

// A file of the test's own making, and a file's bytes (none when it cannot be read).
void write_file(const QString& path, const QByteArray& bytes);
QByteArray read_file(const QString& path);

// A snapshot with status "OK" and what `edit` sets.
RigState radio_state(const std::function<void(RigState&)>& edit);
