// SPDX-License-Identifier: GPL-3.0-or-later
// The real serial layer against the simulated radio program on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <thread>

#include "link/radio_link.hpp"
#include "support/hex.hpp"
#include "support/wait.hpp"

namespace {

// Each test starts a simulator process in a fresh temporary directory and reaches it through a
// symlink opened by relative name, so the process-wide working directory is state shared by the
// fixture, the simulator and the link. One test goes through RadioLink, restarting its worker and
// reading snapshots from its state queue. The other opens the port directly and uses a command
// queue's doorbell to interrupt a read.
class PtyLink : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        previous_dir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());  // the console finds the simulator's link in its working directory
        sim_.setWorkingDirectory(dir_.path());
        sim_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sim_.start(SELVANE_RIGSIM, {QString::fromStdString(port_), "--quiet"});
        ASSERT_TRUE(sim_.waitForStarted(5000));
        // A started process has not necessarily made its link yet; opening the port before the
        // symlink exists would fail.
        ASSERT_TRUE(wait_until([&] { return std::filesystem::is_symlink(port_); }));
    }
    void TearDown() override {
        sim_.terminate();
        sim_.waitForFinished(5000);
        QDir::setCurrent(previous_dir_);
    }

    // Drains the queue on every try and keeps the newest match of a batch. Snapshots that do not
    // match are dropped, so a later call cannot see them; the result is empty if none matched in
    // time.
    std::optional<RigState> take_until(const std::function<bool(const RigState&)>& wanted) {
        std::optional<RigState> found;
        wait_until([&] {
            while (auto state = link_.state_q().try_take()) {
                if (wanted(*state)) found = std::move(state);
            }
            return found.has_value();
        });
        return found;
    }

    QTemporaryDir dir_;
    QString previous_dir_;
    std::string port_ = "COMPTY" + std::to_string(QCoreApplication::applicationPid());
    QProcess sim_;
    RadioLink link_;
};

TEST_F(PtyLink, ConnectsPollsAndFailsAtOnceWhenTheRadioGoesAway) {
    link_.restart_worker(port_);
    const auto learned = take_until([](const RigState& s) { return s.vfo_sel_hz.has_value(); });
    ASSERT_TRUE(learned);
    EXPECT_EQ(learned->vfo_sel_hz, 14074000);
    EXPECT_EQ(learned->status, "OK");

    // The far side closes: Linux hangs up the port's side, as when the radio's cable is pulled.
    sim_.terminate();
    ASSERT_TRUE(sim_.waitForFinished(5000));
    const auto failed = take_until([](const RigState& s) { return s.status.starts_with("ERROR: "); });
    ASSERT_TRUE(failed) << "no error snapshot";
    EXPECT_EQ(failed->status, "ERROR: ResourceError: " + (std::filesystem::current_path() / port_).string() +
                                  ": the radio's port went away: is the radio on and plugged in? Then "
                                  "choose its port again.");
    EXPECT_TRUE(wait_until([&] { return !link_.worker_running(); }));  // ended, no retry loop
    // symlink_status looks at the link itself; following it would report a dangling leftover as
    // absent.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(port_)));
}

// Its end of the line open but never read: the worker's writes wait, at most WRITE_DEADLINE each, and the
// link ends as for any failure, the TX OFF among what it drops.
TEST_F(PtyLink, ARadioThatStopsReadingEndsTheLink) {
    link_.restart_worker(port_);
    ASSERT_TRUE(take_until([](const RigState& s) { return s.vfo_sel_hz.has_value(); }));
    sim_.write("deaf\n");
    ASSERT_TRUE(sim_.waitForBytesWritten(5000));
    const auto tx_off = link_.cmd_q().put(build_civ(hex("1C 00 00")));
    const auto failed = take_until([](const RigState& s) { return s.status.starts_with("ERROR: "); });
    ASSERT_TRUE(failed) << "the worker waits in a write for good";
    EXPECT_TRUE(failed->status.starts_with("ERROR: the radio is not reading (")) << failed->status;
    EXPECT_TRUE(wait_until([&] { return !link_.worker_running(); }));
    EXPECT_TRUE(link_.cmd_q().done(tx_off));
}

TEST_F(PtyLink, AFrameQueuedWhileTheReadWaitsEndsTheWait) {
    using namespace std::chrono_literals;
    const auto port = open_qt_serial_port(port_);
    CommandQueue cmd_q;
    std::thread console([&] {
        std::this_thread::sleep_for(100ms);
        cmd_q.put(build_civ(hex("1C 00 00")));
    });
    const auto started = std::chrono::steady_clock::now();
    // The frame is queued after about 100 ms, so the 30 s bound leaves room for a slow machine yet
    // stays well below the 60 s time-out.
    const auto bytes = port->read(READ_MAX_BYTES, 60s, cmd_q.doorbell());  // the radio is asked nothing
    const auto waited = std::chrono::steady_clock::now() - started;
    // The thread uses cmd_q by reference, and destroying an unjoined thread would end the program.
    console.join();
    EXPECT_TRUE(bytes.empty());
    EXPECT_LT(waited, 30s) << "the read waited for its time-out, not for the queued frame";
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
