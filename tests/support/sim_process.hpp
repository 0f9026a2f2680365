// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTest>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The simulated radio program on a pseudo-terminal, linked as `port` in `dir`, recording every frame it
// receives (and every turn of its dial) in `dir`/rigsim.log. SELVANE_RIGSIM_ARGS adds options to every
// start, so a whole end-to-end test can run against, say, a radio with USB echo back on.
class SimProcess {
public:
    struct LogLine {
        double time;
        // A frame in hex, or what a front-panel control did: "DIAL <hz>", "MODE <name>", "AB <hz>", ...
        std::string text;
    };

    enum Noise { quiet, drifting };

    SimProcess(const QString& program, QString dir, QString port = "COM3", Noise noise = quiet,
               QStringList options = {})
        : program_(program),
          dir_(std::move(dir)),
          port_(std::move(port)),
          noise_(noise),
          options_(std::move(options)) {
        start();
    }
    ~SimProcess() { stop(); }

    void start() {
        log_file_.close();
        lines_.clear();
        pending_.clear();
        process_.setWorkingDirectory(dir_);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{port_, "--log", log_path()};
        if (noise_ == quiet) args << "--quiet";
        args << options_ << qEnvironmentVariable("SELVANE_RIGSIM_ARGS").split(' ', Qt::SkipEmptyParts);
        process_.start(program_, args);
        process_.waitForStarted(5000);
        QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::is_symlink(QDir(dir_).filePath(port_).toStdString()), 5000);
    }
    void stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        process_.waitForFinished(5000);
    }
    void turn_dial() const { ::kill(static_cast<pid_t>(process_.processId()), SIGUSR1); }
    void step_mode() const { ::kill(static_cast<pid_t>(process_.processId()), SIGUSR2); }
    // A control of the radio's front panel as the program reads it on its standard input ("ab",
    // "dial 7074000", "band 21", "recall 2"); returns what the radio logged of it, once it has.
    LogLine operate(const std::string& control) {
        const auto controls = [&] {
            std::vector<LogLine> found;
            for (const auto& line : log()) {
                if (!line.text.starts_with("FE FE")) found.push_back(line);
            }
            return found;
        };
        const std::size_t before = controls().size();
        process_.write((control + "\n").c_str());
        process_.waitForBytesWritten(5000);
        if (!QTest::qWaitFor([&] { return controls().size() > before; }, 5000)) return {0, ""};
        const auto after = controls();
        return after.size() > before ? after.back() : LogLine{0, ""};
    }
    // Options for the next start().
    void set_options(QStringList options) { options_ = std::move(options); }

    QString log_path() const { return QDir(dir_).filePath("rigsim.log"); }

    // Every line the radio has logged since it last started; reads only what was appended since the
    // last call, so a long run can poll it often.
    const std::vector<LogLine>& log() {
        if (!log_file_.isOpen()) {
            log_file_.setFileName(log_path());
            if (!log_file_.open(QIODevice::ReadOnly)) return lines_;
        }
        pending_ += log_file_.readAll();
        for (int end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
            const QByteArray line = pending_.left(end);
            pending_.remove(0, end + 1);
            const int blank = line.indexOf(' ');
            if (blank > 0) lines_.push_back({line.left(blank).toDouble(), line.mid(blank + 1).toStdString()});
        }
        return lines_;
    }

    // The first logged line with this text at or after `since`; the log is searched from its end.
    // What reached the radio since `since`, in the log's order, but for the lines `skip` names.
    template <typename Skip>
    QStringList lines_since(double since, Skip skip) {
        QStringList found;
        for (const auto& line : log()) {
            if (line.time >= since && !skip(line.text)) found.push_back(QString::fromStdString(line.text));
        }
        return found;
    }
    // Waits for a moment by which every frame the console queued before `since` has reached the radio:
    // the worker writes what waits at the start of each pass, so the second fast cycle to begin after
    // `since` comes behind it. Its time; 0 when the radio stopped polling.
    double barrier(double since) {
        const std::string cycle_start = "FE FE 94 E0 25 00 FD";
        std::vector<double> starts;
        const bool seen = QTest::qWaitFor(
            [&] {
                starts.clear();
                for (const auto& line : log()) {
                    if (line.time > since && line.text == cycle_start) starts.push_back(line.time);
                }
                return starts.size() >= 2;
            },
            10000);
        return seen ? starts[1] : 0;
    }
    // For a port the console has let go of: writes a frame of another controller's (E1) onto the radio's
    // line and waits until the radio has logged it. The line keeps its bytes in order, so by then the
    // radio has logged every byte the console wrote before it let go. False when the frame never came.
    bool line_drained() {
        const std::string marker = "FE FE 94 E1 03 FD";
        const int fd = ::open(QDir(dir_).filePath(port_).toLocal8Bit().constData(), O_WRONLY | O_NOCTTY);
        if (fd < 0) return false;
        const unsigned char frame[] = {0xFE, 0xFE, 0x94, 0xE1, 0x03, 0xFD};
        const bool written = ::write(fd, frame, sizeof frame) == static_cast<ssize_t>(sizeof frame);
        ::close(fd);
        return written && QTest::qWaitFor([&] { return find(marker, 0).has_value(); }, 10000);
    }
    std::optional<LogLine> find(const std::string& text, double since) {
        return find_if([&](const std::string& line) { return line == text; }, since);
    }
    std::optional<LogLine> find_prefix(const std::string& prefix, double since) {
        return find_if([&](const std::string& line) { return line.starts_with(prefix); }, since);
    }

private:
    template <typename Match>
    std::optional<LogLine> find_if(Match match, double since) {
        const auto& lines = log();
        std::optional<LogLine> found;
        for (auto it = lines.rbegin(); it != lines.rend() && it->time >= since; ++it) {
            if (match(it->text)) found = *it;
        }
        return found;
    }

    QString program_;
    QString dir_;
    QString port_;
    Noise noise_;
    QStringList options_;
    QProcess process_;
    QFile log_file_;
    QByteArray pending_;
    std::vector<LogLine> lines_;
};
