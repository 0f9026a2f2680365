// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/event_log.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include "in_temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

class EventLog : public InTempDir {
protected:
    void SetUp() override {
        InTempDir::SetUp();
        event_log() = EventLogWriter{};  // no gap or row left from another test
    }
    static std::string file_text() {
        std::ifstream in(LOG_FILE, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The file with every timestamp replaced by "T", so rows can be compared exactly.
    static std::string rows() {
        return std::regex_replace(file_text(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"), "T");
    }
};

TEST_F(EventLog, NewFileGetsHeaderThenRowsWithCrLf) {
    log_event("SET_FREQ", "7074500");
    log_event("MEM_SAVE", "3 7238000 LSB FIL1 ");
    EXPECT_EQ(rows(),
              "timestamp_local,event,details\r\nT,SET_FREQ,7074500\r\nT,MEM_SAVE,3 7238000 LSB FIL1 \r\n");
    EXPECT_TRUE(std::regex_search(file_text(), std::regex(R"(\r\n\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,SET_FREQ)")));
}

// The header depends on whether the file exists, not on its size: an empty file gets its row and
// no header, and a direct ensure_log_header call adds none either.
TEST_F(EventLog, ExistingFileEvenEmptyGetsNoHeader) {
    std::ofstream(LOG_FILE, std::ios::binary).close();
    log_event("SPLIT", "ON");
    EXPECT_EQ(rows(), "T,SPLIT,ON\r\n");
    ensure_log_header();
    EXPECT_EQ(rows(), "T,SPLIT,ON\r\n");
}

// A comma, a quote or a line break brings quotes, with inner quotes doubled; spaces at the ends
// and non-ASCII letters do not.
TEST_F(EventLog, QuotesOnlyWhereNeededAndWritesUtf8) {
    log_event("MEM_SAVE", "3 7238000 LSB FIL1 Net, 40m");
    log_event("MEM_SAVE", "4 7074000 USB FIL1 the \"big\" one");
    log_event("MEM_SAVE", "5 7074000 USB FIL1 Café ☕");
    log_event("X", " padded ");
    EXPECT_EQ(rows(),
              "timestamp_local,event,details\r\n"
              "T,MEM_SAVE,\"3 7238000 LSB FIL1 Net, 40m\"\r\n"
              "T,MEM_SAVE,\"4 7074000 USB FIL1 the \"\"big\"\" one\"\r\n"
              "T,MEM_SAVE,5 7074000 USB FIL1 Café ☕\r\n"
              "T,X, padded \r\n");
    EXPECT_EQ(csv_field("a\nb"), "\"a\nb\"");
    EXPECT_EQ(csv_field(""), "");
}

TEST_F(EventLog, DeletedFileStartsAgainWithHeader) {
    log_event("XFC", "ON");
    // The second event must look for the file afresh; a remembered "header written" would leave
    // the new file without one.
    fs::remove(LOG_FILE);
    log_event("XFC", "OFF");
    EXPECT_EQ(rows(), "timestamp_local,event,details\r\nT,XFC,OFF\r\n");
}

// At most one line on standard error per lost row, whether the header, the row or both failed.
TEST_F(EventLog, UnwritableLogLosesTheRowWithOneLineOnStandardError) {
    fs::create_directory(LOG_FILE);  // something of that name that cannot be appended to
    testing::internal::CaptureStderr();
    log_event("SET_FREQ", "1");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("rig_log.csv"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(LOG_FILE));

    // The process now stands in a deleted folder, where no file can be created. TearDown still
    // works, as it returns to previous_ and removing an absent folder is no error.
    fs::remove_all(dir_);  // neither the header nor the row can be written
    testing::internal::CaptureStderr();
    log_event("SET_FREQ", "2");
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

struct NotAFileCase {
    const char* label;
    int (*make)();  // puts something that is not a regular file under the log's name; a descriptor to close
    const char* reason;  // as standard error gives it
};

class LogThatIsNoFile : public EventLog, public ::testing::WithParamInterface<NotAFileCase> {};

// The action goes on at once: nothing waits for a pipe's reader, nothing goes into a device.
TEST_P(LogThatIsNoFile, LosesTheRowWithOneLineOnStandardError) {
    const int held = GetParam().make();
    testing::internal::CaptureStderr();
    log_event("SPLIT", "ON");
    // The whole output is compared, so a second line about the header would fail too.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("selvane: could not write rig_log.csv: SPLIT row (") + GetParam().reason + ")\n");
    // Closed only after log_event, since this descriptor is the pipe's reader in one of the cases.
    if (held >= 0) ::close(held);
}

int make_pipe() {
    // EXPECT_EQ rather than ASSERT_EQ, which cannot be used in a function that returns a value.
    EXPECT_EQ(::mkfifo(LOG_FILE, 0644), 0);
    return -1;
}

INSTANTIATE_TEST_SUITE_P(Cases, LogThatIsNoFile,
                         ::testing::Values(NotAFileCase{"pipe_without_a_reader", make_pipe,
                                                        "No such device or address"},
                                           NotAFileCase{"pipe_with_a_reader",
                                                        [] {
                                                            make_pipe();
                                                            // Without O_NONBLOCK this open would wait for a
                                                            // writer. With a reader present the pipe can be
                                                            // opened for writing, so the row is refused for the
                                                            // file's type, not by a failed open.
                                                            return ::open(LOG_FILE, O_RDONLY | O_NONBLOCK);
                                                        },
                                                        "not a regular file"},
                                           NotAFileCase{"link_to_a_device",
                                                        [] {
                                                            // A write to /dev/null succeeds and discards the
                                                            // row, so only a look at the file's type can report
                                                            // the loss.
                                                            fs::create_symlink("/dev/null", LOG_FILE);
                                                            return -1;
                                                        },
                                                        "not a regular file"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(EventLog, LogCreatedThroughADanglingLinkGetsItsHeader) {
    // The folder exists but radio.csv does not, so the link dangles: the name is taken, yet the
    // log is new and needs its header. The link itself must survive.
    fs::create_directory("logs");
    fs::create_symlink("logs/radio.csv", LOG_FILE);
    log_event("XFC", "ON");
    EXPECT_TRUE(fs::is_symlink(LOG_FILE));
    EXPECT_EQ(rows(), "timestamp_local,event,details\r\nT,XFC,ON\r\n");
}

// A disk that fills mid-row (the file size limit stands in for it): the part written is cut back, the
// rows lost are counted, and the next row that fits says how many.
TEST_F(EventLog, ARowIsWrittenWholeOrNotAtAllAndAGapIsCounted) {
    log_event("SET_FREQ", "7074000");
    const auto full = static_cast<rlim_t>(fs::file_size(LOG_FILE)) + 10;  // part of a row fits
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    tiny.rlim_cur = full;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    testing::internal::CaptureStderr();
    log_event("SET_FREQ", "7200000");
    log_event("SET_MODE", "USB FIL1");
    const std::string err = testing::internal::GetCapturedStderr();
    std::cerr.clear();  // its capture file hit the limit too
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    std::signal(SIGXFSZ, previous_handler);
    EXPECT_EQ(rows(), "timestamp_local,event,details\r\nT,SET_FREQ,7074000\r\n") << err;

    log_event("SET_FREQ", "7100000");
    log_event("SPLIT", "ON");
    EXPECT_EQ(rows(),
              "timestamp_local,event,details\r\nT,SET_FREQ,7074000\r\nT,LOG_GAP,2\r\nT,SET_FREQ,7100000\r\n"
              "T,SPLIT,ON\r\n");
}

TEST_F(EventLog, PastItsSizeTheLogIsSetAsideAndStartsAgainWithItsHeader) {
    std::ofstream(OLD_LOG_FILE) << "the one before\n";
    log_event("XFC", "ON");
    fs::resize_file(LOG_FILE, LOG_ROTATE_BYTES - 1);
    log_event("XFC", "OFF");  // not yet past
    const auto size = fs::file_size(LOG_FILE);
    EXPECT_GE(size, LOG_ROTATE_BYTES);
    log_event("SPLIT", "ON");
    ASSERT_EQ(fs::file_size(OLD_LOG_FILE), size);
    EXPECT_EQ(rows(), "timestamp_local,event,details\r\nT,SPLIT,ON\r\n");
}

using EventLogRepeats = InTempDir;

TEST_F(EventLogRepeats, TheSameSetFromOneProgramWithinASecondWritesOneRow) {
    EventLogWriter log;
    const std::uint64_t tracker = 1, logger = 2;
    const auto set = [&](std::uint64_t program, double now, const char* hz) {
        log.set_source(program, now);
        log.append("SET_FREQ", hz);
    };
    set(tracker, 100.0, "7074000");
    set(tracker, 100.5, "7074000");  // the same again: no row
    set(tracker, 100.9, "7074010");
    set(tracker, 101.0, "7074010");
    set(logger, 101.1, "7074010");  // another program's
    set(tracker, 101.2, "7074010");
    set(tracker, 102.3, "7074010");  // a second on
    set(0, 102.4, "7074010");        // the window's own: always a row
    set(0, 102.4, "7074010");
    std::ifstream in(LOG_FILE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string rows =
        std::regex_replace(text.str(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"), "T");
    EXPECT_EQ(
        rows,
        "timestamp_local,event,details\r\nT,SET_FREQ,7074000\r\nT,SET_FREQ,7074010\r\nT,SET_FREQ,7074010\r\n"
        "T,SET_FREQ,7074010\r\nT,SET_FREQ,7074010\r\nT,SET_FREQ,7074010\r\nT,SET_FREQ,7074010\r\n");
}

}  // namespace
