// SPDX-License-Identifier: GPL-3.0-or-later
// Data files as real desktops hold them: pipes, devices, folders and links under the files' names,
// oversized and read-only files, leftovers of a crash, and a decimal-comma locale.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "in_temp_dir.hpp"
#include "store/defaults_file.hpp"
#include "store/memory_store.hpp"
#include "store/store_error.hpp"
#include "support/built_locale.hpp"

namespace {

namespace fs = std::filesystem;

using Files = InTempDir;

const std::string STORE_WITH_SLOT_1 =
    R"({"slots": {"1": {"hz": 7074000, "mode": "USB", "filter": "FIL1", "name": "FT8"}}})";

MemoryStore store_with_slot_2() {
    MemoryStore store;
    store.put("2", {7100000, "LSB", "FIL1", "net"});
    return store;
}

// The failure's text, or the empty text when the save succeeds.
std::string save_failure(MemoryStore& store) {
    try {
        save_memories(store);
    } catch (const StoreWriteError& error) {
        return error.what();
    }
    return "";
}

fs::file_type type_of(const fs::path& path) { return fs::symlink_status(path).type(); }

unsigned mode_of(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

struct HostileCase {
    const char* label;
    void (*make)();       // puts something under the memory file's name
    const char* failure;  // the failed save's text; nullptr when the save succeeds
    void (*check)();      // what is on disk after the save

    friend void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.label; }
};

class HostileMemoryFile : public InTempDir, public ::testing::WithParamInterface<HostileCase> {};

// None of these is read: the store starts empty, without blocking or aborting. Then the first save.
TEST_P(HostileMemoryFile, StartsEmptyThenSavesOrFailsAsItShould) {
    GetParam().make();
    MemoryStore store = load_memories();
    EXPECT_FALSE(store.slot("1").has_entry);
    store.put("2", {7100000, "LSB", "FIL1", "net"});
    const char* failure = GetParam().failure;
    EXPECT_EQ(save_failure(store), failure ? failure : "");
    GetParam().check();
}

void saved_through(const fs::path& target) {
    EXPECT_EQ(Files::read_file(target.string()), store_with_slot_2().dump());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileMemoryFile,
    ::testing::Values(
        HostileCase{"pipe", [] { ASSERT_EQ(::mkfifo(MEM_FILE, 0644), 0); }, nullptr,
                    [] {
                        saved_through(MEM_FILE);
                        EXPECT_EQ(type_of(MEM_UNREADABLE_FILE), fs::file_type::fifo);
                    }},
        HostileCase{"folder", [] { fs::create_directory(MEM_FILE); },
                    "Could not set rig_memories.json aside: Is a directory.",
                    [] {
                        EXPECT_EQ(type_of(MEM_FILE), fs::file_type::directory);
                        EXPECT_FALSE(fs::exists(MEM_UNREADABLE_FILE));
                    }},
        HostileCase{"link_to_a_device", [] { fs::create_symlink("/dev/zero", MEM_FILE); },
                    "Could not set rig_memories.json aside: Not a regular file.",
                    [] {
                        EXPECT_EQ(fs::read_symlink(MEM_FILE), "/dev/zero");
                        EXPECT_EQ(type_of("/dev/zero"), fs::file_type::character);
                    }},
        HostileCase{
            "over_16_mib",
            [] { Files::write_file(MEM_FILE, STORE_WITH_SLOT_1 + std::string(16 * 1024 * 1024, ' ')); },
            nullptr,
            [] {
                saved_through(MEM_FILE);
                EXPECT_EQ(fs::file_size(MEM_UNREADABLE_FILE), STORE_WITH_SLOT_1.size() + 16 * 1024 * 1024);
            }},
        HostileCase{"link_loop",
                    [] {
                        fs::create_symlink("loop", MEM_FILE);
                        fs::create_symlink(MEM_FILE, "loop");
                    },
                    "Could not set rig_memories.json aside: Too many levels of symbolic links.",
                    [] { EXPECT_EQ(type_of(MEM_FILE), fs::file_type::symlink); }},
        HostileCase{"dangling_link_into_a_folder",
                    [] {
                        fs::create_directory("shared");
                        fs::create_symlink("shared/memories.json", MEM_FILE);
                    },
                    nullptr,
                    [] {
                        EXPECT_EQ(type_of(MEM_FILE), fs::file_type::symlink);
                        saved_through("shared/memories.json");
                    }},
        HostileCase{"dangling_link_without_its_folder",
                    [] { fs::create_symlink("gone/memories.json", MEM_FILE); },
                    "Could not write rig_memories.json: No such file or directory.",
                    [] { EXPECT_FALSE(fs::exists("gone")); }},
        // The chain's second link is relative to its own folder, not to the working directory.
        HostileCase{"unreadable_file_through_two_links",
                    [] {
                        fs::create_directory("shared");
                        Files::write_file("shared/memories.json", "not JSON");
                        fs::create_symlink("memories.json", "shared/current");
                        fs::create_symlink("shared/current", MEM_FILE);
                    },
                    nullptr,
                    [] {
                        EXPECT_EQ(fs::read_symlink(MEM_FILE), "shared/current");
                        EXPECT_EQ(fs::read_symlink("shared/current"), "memories.json");
                        saved_through("shared/memories.json");
                        EXPECT_EQ(Files::read_file("shared/memories.json.unreadable"), "not JSON");
                    }},
        // Not a hostile file, a hostile neighbour: the old fixed temporary name, planted as a link.
        HostileCase{"link_planted_at_a_temporary_name",
                    [] {
                        Files::write_file("victim", "keep me");
                        fs::create_symlink("victim", std::string(MEM_FILE) + ".tmp");
                    },
                    nullptr,
                    [] {
                        EXPECT_EQ(Files::read_file("victim"), "keep me");
                        EXPECT_EQ(type_of(MEM_FILE), fs::file_type::regular);
                        saved_through(MEM_FILE);
                    }}),
    [](const auto& info) { return std::string(info.param.label); });

class DataFiles : public InTempDir {};

TEST_F(DataFiles, SaveThroughALinkKeepsTheLinkAndTheFilesMode) {
    fs::create_directory("shared");
    write_file("shared/memories.json", STORE_WITH_SLOT_1);
    fs::permissions("shared/memories.json", fs::perms(0640));
    fs::create_symlink("shared/memories.json", MEM_FILE);
    MemoryStore store = load_memories();
    EXPECT_EQ(store.slot("1").hz, 7074000);
    store.put("2", {7100000, "LSB", "FIL1", "net"});
    save_memories(store);
    EXPECT_EQ(fs::read_symlink(MEM_FILE), "shared/memories.json");
    EXPECT_EQ(read_file("shared/memories.json"), store.dump());
    EXPECT_EQ(mode_of("shared/memories.json"), 0640u);

    // A new file gets the usual mode, not the temporary file's.
    const mode_t previous = ::umask(022);
    save_defaults({{"com_port", std::string("COM4")}});
    ::umask(previous);
    EXPECT_EQ(mode_of(DEFAULTS_FILE), 0644u);
}

// Whoever runs the console, root included, a file without write permission stays as it was.
TEST_F(DataFiles, ReadOnlyFilesAreNotReplaced) {
    write_file(MEM_FILE, STORE_WITH_SLOT_1);
    write_file(DEFAULTS_FILE, R"({"com_port": "COM4"})");
    for (const char* file : {MEM_FILE, DEFAULTS_FILE}) fs::permissions(file, fs::perms(0444));
    MemoryStore store = load_memories();
    store.put("2", {7100000, "LSB", "FIL1", "net"});
    EXPECT_EQ(save_failure(store), "Could not write rig_memories.json: Permission denied.");
    EXPECT_THROW(save_defaults({{"com_port", std::string("COM5")}}), StoreWriteError);
    EXPECT_EQ(read_file(MEM_FILE), STORE_WITH_SLOT_1);
    EXPECT_EQ(read_file(DEFAULTS_FILE), R"({"com_port": "COM4"})");
    EXPECT_EQ(mode_of(MEM_FILE), 0444u);
}

// A writable file in a folder that takes no new file is written in place. Root may create files in
// any folder, so the save runs as an ordinary user when the test runs as root.
TEST_F(DataFiles, WritableFileInAReadOnlyFolderIsWrittenInPlace) {
    write_file(MEM_FILE, STORE_WITH_SLOT_1);
    fs::permissions(MEM_FILE, fs::perms(0666));
    fs::permissions(dir_, fs::perms(0555));
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(65534) != 0) _exit(2);
        MemoryStore store = load_memories();
        store.put("2", {7100000, "LSB", "FIL1", "net"});
        _exit(save_failure(store).empty() && store.slot("1").hz == 7074000 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    fs::permissions(dir_, fs::perms(0755));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    MemoryStore expected = load_memories();
    EXPECT_EQ(expected.slot("2").hz, 7100000);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Only this file's temporary files go, and not one that a save in progress holds.
TEST_F(DataFiles, TheNextSaveRemovesTemporaryFilesLeftByACrash) {
    const std::string prefix = std::string(MEM_FILE) + ".tmp.";
    for (const std::string& name : {prefix + "ab12cd", prefix + "locked", prefix + "long_name",
                                    std::string(DEFAULTS_FILE) + ".tmp.ab12cd"}) {
        write_file(name, "{");
    }
    const int held = ::open((prefix + "locked").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    MemoryStore store = store_with_slot_2();
    save_memories(store);
    ::close(held);
    EXPECT_FALSE(fs::exists(prefix + "ab12cd"));
    for (const std::string& name :
         {prefix + "locked", prefix + "long_name", std::string(DEFAULTS_FILE) + ".tmp.ab12cd"}) {
        EXPECT_TRUE(fs::exists(name)) << name;
    }
}

// A text with half a surrogate pair is kept as written in the file, but the file stays ASCII.
TEST_F(DataFiles, WrittenFilesHoldOnlyAsciiBytes) {
    write_file(MEM_FILE,
               "{\"note\": \"\\ud800 caf\xC3\xA9\", \"\\udc00 \xF0\x9F\x98\x80\": 1, \"slots\": {}}");
    MemoryStore store = load_memories();
    save_memories(store);
    const std::string written = read_file(MEM_FILE);
    EXPECT_TRUE(std::ranges::all_of(written, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        << written;
    EXPECT_NE(written.find(R"("\ud800 caf\u00e9")"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("\udc00 \ud83d\ude00": 1)"), std::string::npos) << written;
    EXPECT_EQ(load_memories().dump(), written);
}

TEST_F(DataFiles, APipeUnderTheDefaultsNameGivesFallbacksAndIsNotReplaced) {
    ASSERT_EQ(::mkfifo(DEFAULTS_FILE, 0644), 0);
    EXPECT_EQ(load_defaults().d_str("com_port", "COM3"), "COM3");
    EXPECT_THROW(save_defaults({{"com_port", std::string("COM4")}}), StoreWriteError);
    EXPECT_EQ(type_of(DEFAULTS_FILE), fs::file_type::fifo);
}

// Under a decimal-comma locale, as a German desktop sets it, numbers read and write as anywhere else.
TEST_F(DataFiles, NumbersIgnoreTheProcessLocale) {
    const BuiltLocale german("de_DE");
    ASSERT_TRUE(german.active());
    write_file(MEM_FILE, R"({"version": 1.5, "slots": {"1": {"hz": 7074000.4, "mode": "USB"}}})");
    write_file(DEFAULTS_FILE, R"({"target_volume": 75.9, "target_rf": 1e1, "com_port": "COM4"})");
    MemoryStore store = load_memories();
    EXPECT_EQ(store.slot("1").hz, 7074000);
    EXPECT_EQ(mem_list_row(store, 1), "1: 7.074000 40m USB/ \xE2\x80\x94 ");
    save_memories(store);
    EXPECT_NE(read_file(MEM_FILE).find("\"version\": 1.5,"), std::string::npos);
    const Defaults defaults = load_defaults();
    EXPECT_EQ(defaults.d_int("target_volume", 50), 75);
    EXPECT_EQ(defaults.d_int("target_rf", 50), 10);
    EXPECT_EQ(defaults.d_str("com_port", "COM3"), "COM4");
}

}  // namespace
