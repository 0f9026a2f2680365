// SPDX-License-Identifier: GPL-3.0-or-later
// Ports the real serial layer cannot open: the worker's last status says why and, where there is one,
// names the cure.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "link/radio_link.hpp"
#include "support/wait.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Root opens a file whatever its mode. Without these two capabilities this thread, and the threads it
// starts meanwhile, are refused like anyone else; root is not, so the test holds for both.
class WithoutFileOverride {
public:
    WithoutFileOverride() {
        EXPECT_EQ(syscall(SYS_capget, &header_, saved_), 0);
        __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
        dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        EXPECT_EQ(syscall(SYS_capset, &header_, dropped), 0);
    }
    ~WithoutFileOverride() { syscall(SYS_capset, &header_, saved_); }
    WithoutFileOverride(const WithoutFileOverride&) = delete;
    WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

class PortOpenFailure : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        previous_dir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());  // a port name is looked up in the working directory first
    }
    void TearDown() override { QDir::setCurrent(previous_dir_); }

    // Lock files are per port name, and tests may run in parallel.
    static std::string unique(const std::string& name) {
        return name + std::to_string(QCoreApplication::applicationPid());
    }
    std::string local_path(const std::string& name) const {
        return QDir(dir_.path()).filePath(name.c_str()).toStdString();
    }

    std::string last_status(const std::string& port) {
        link_.restart_worker(port);
        EXPECT_TRUE(wait_until([&] { return !link_.worker_running(); }));
        std::string status;
        while (auto state = link_.state_q().try_take()) status = state->status;
        return status;
    }

    QTemporaryDir dir_;
    QString previous_dir_;
    RadioLink link_;
};

TEST_F(PortOpenFailure, MissingDeviceSaysSoAndWhatToCheck) {
    const std::string port = unique("COMABSENT");  // neither in the working directory nor in /dev
    EXPECT_EQ(last_status(port),
              "ERROR: DeviceNotFoundError: " + port +
                  ": No such file or directory. No such device: is the radio on and plugged "
                  "in, with Selvane's udev rule installed?");
}

TEST_F(PortOpenFailure, RefusedAccessNamesTheUdevRuleAndTheDialoutGroup) {
    const std::string port = unique("COMDENIED");
    std::ofstream(port).put('\0');
    ASSERT_EQ(chmod(port.c_str(), 0), 0);
    const WithoutFileOverride as_a_desktop_user;
    EXPECT_EQ(last_status(port),
              "ERROR: PermissionError: " + local_path(port) +
                  ": Permission denied. No access to the port: install Selvane's package (its "
                  "udev rule grants access) or join the dialout group and log in again.");
}

TEST_F(PortOpenFailure, PortHeldByAnotherOpenerGetsNoAccessCure) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string port = unique("COMHELD");
    std::filesystem::create_symlink(ptsname(master), port);
    const auto holder = open_qt_serial_port(port);

    const std::string status = last_status(port);
    EXPECT_THAT(status, StartsWith("ERROR: PermissionError: " + local_path(port) + ": "));
    EXPECT_THAT(status, Not(HasSubstr("dialout")));
    close(master);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
