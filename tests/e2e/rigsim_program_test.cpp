// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated radio program on its pseudo-terminal, as a CI-V client meets it, checked against its
// frame log.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>

#include "support/hex.hpp"
#include "support/sim_process.hpp"
#include "support/wait.hpp"

namespace {

using namespace std::chrono_literals;

// The controller's end of the line: raw bytes through the simulator's link.
class Line {
public:
    explicit Line(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_NOCTTY)) {
        termios tio{};
        if (fd_ >= 0 && tcgetattr(fd_, &tio) == 0) {
            cfmakeraw(&tio);
            tcsetattr(fd_, TCSANOW, &tio);
        }
    }
    ~Line() {
        if (fd_ >= 0) close(fd_);
    }
    bool is_open() const { return fd_ >= 0; }

    void send(const std::string& frame) {
        const Bytes bytes = hex(frame);
        ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Everything the radio sends until it has been quiet for a while.
    std::string heard(std::chrono::milliseconds quiet = 300ms) {
        Bytes got;
        pollfd in{fd_, POLLIN, 0};
        std::uint8_t buffer[256];
        while (poll(&in, 1, static_cast<int>(quiet.count())) > 0) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            got.insert(got.end(), buffer, buffer + n);
        }
        return bytes_to_hex(got);
    }

private:
    int fd_;
};

class RigsimProgram : public ::testing::Test {
protected:
    void start(QStringList options) {
        sim_ = std::make_unique<SimProcess>(SELVANE_RIGSIM, dir_.path(), "COM3", SimProcess::quiet, options);
        line_ = std::make_unique<Line>(dir_.filePath("COM3").toStdString());
        ASSERT_TRUE(line_->is_open());
    }
    std::vector<std::string> logged() {
        std::vector<std::string> out;
        for (const auto& line : sim_->log()) out.push_back(line.text);
        return out;
    }

    QTemporaryDir dir_;
    std::unique_ptr<SimProcess> sim_;
    std::unique_ptr<Line> line_;
};

TEST_F(RigsimProgram, AnswersLikeTheTransceiver) {
    start({});
    line_->send("FE FE 94 E0 07 FD");  // "select VFO mode", not a read
    EXPECT_EQ(line_->heard(), "FE FE E0 94 FB FD");
    line_->send("FE FE 94 E0 1A 05 00 01 FD");  // a command the radio does not know here
    EXPECT_EQ(line_->heard(), "FE FE E0 94 FA FD");

    sim_->turn_dial();  // transceive is on by default: the radio tells the line at once, unasked
    EXPECT_EQ(line_->heard(), "FE FE 00 94 00 00 50 07 14 00 FD");
    sim_->step_mode();
    EXPECT_EQ(line_->heard(), "FE FE 00 94 01 02 01 FD");
    EXPECT_TRUE(wait_until([&] { return logged().size() == 4; }));
    EXPECT_EQ(logged(), (std::vector<std::string>{"FE FE 94 E0 07 FD", "FE FE 94 E0 1A 05 00 01 FD",
                                                  "DIAL 14075000", "MODE AM"}));
}

TEST_F(RigsimProgram, WithoutTransceiveTheDialTurnsSilently) {
    start({"--no-transceive"});
    sim_->turn_dial();
    EXPECT_TRUE(wait_until([&] { return logged().size() == 1; }));
    EXPECT_EQ(line_->heard(), "");
    line_->send("FE FE 94 E0 03 FD");
    EXPECT_EQ(line_->heard(), "FE FE E0 94 03 00 50 07 14 00 FD");
    EXPECT_TRUE(wait_until([&] { return logged().size() == 2; }));
    EXPECT_EQ(logged(), (std::vector<std::string>{"DIAL 14075000", "FE FE 94 E0 03 FD"}));
}

TEST_F(RigsimProgram, EchoBackSendsEachFrameBackBeforeItsAnswer) {
    start({"--echo"});
    line_->send("FE FE 94 E0 0F 01 FD");
    EXPECT_EQ(line_->heard(), "FE FE 94 E0 0F 01 FD FE FE E0 94 FB FD");
    EXPECT_TRUE(wait_until([&] { return logged().size() == 1; }));
    EXPECT_EQ(logged(), (std::vector<std::string>{"FE FE 94 E0 0F 01 FD"}));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
