// SPDX-License-Identifier: GPL-3.0-or-later
// Crash consistency, measured: a child process saves the memory file in a loop and is killed with
// SIGKILL at a random moment, 1,000 times. After every kill the file must hold the old or the new
// store exactly: never a partial, empty or missing file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <vector>

#include "in_temp_dir.hpp"
#include "store/memory_store.hpp"

namespace {

constexpr int KILLS = 1000;
constexpr int SLOTS = 200;
constexpr int SAVES_PER_WAIT = 4;  // kills land anywhere within the first few saves of a saver

// Two stores of some 20 KB each, so that a kill often lands while one is being written.
MemoryStore large_store(const std::string& name) {
    MemoryStore store;
    for (int n = 1; n <= SLOTS; ++n) store.put(std::to_string(n), {7074000 + n, "USB", "FIL1", name});
    return store;
}

// How long one save takes here, so that the kills spread over the saves whatever the build.
long mean_save_us(MemoryStore (&stores)[2]) {
    constexpr int SAVES = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < SAVES; ++k) save_memories(stores[k % 2]);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() / SAVES;
}

class CrashConsistency : public InTempDir {};

TEST_F(CrashConsistency, KilledSaverLeavesTheOldOrTheNewFile) {
    MemoryStore stores[] = {large_store("old"), large_store("new")};
    const std::string texts[] = {stores[0].dump(), stores[1].dump()};
    const long save_us = mean_save_us(stores);

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long> wait_us(0, SAVES_PER_WAIT * save_us);
    int mid_write = 0, changed = 0;
    std::string previous = texts[0];
    for (int kill_number = 0; kill_number < KILLS; ++kill_number) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            if (write(ready[1], "r", 1) != 1) _exit(1);
            // Starting with the store the file does not hold, so that every finished save changes it.
            for (int k = previous == texts[0] ? 1 : 0;; k ^= 1) save_memories(stores[k]);
        }
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);  // the wait counts from the first save on
        close(ready[0]);
        close(ready[1]);
        usleep(static_cast<useconds_t>(wait_us(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver ended by itself";

        const std::string text = read_file(MEM_FILE);
        ASSERT_TRUE(text == texts[0] || text == texts[1])
            << "kill " << kill_number << ": " << text.size() << " bytes, neither store";
        // Each saver writes a temporary file and renames it: one still there was cut off mid-write.
        std::vector<std::filesystem::path> temporaries;
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            if (entry.path().filename().string().starts_with(std::string(MEM_FILE) + ".tmp.")) {
                temporaries.push_back(entry.path());
            }
        }
        for (const auto& temporary : temporaries) mid_write += std::filesystem::remove(temporary);
        changed += text != previous;
        previous = text;
    }
    std::cout << "one save " << save_us << " us, kills within " << SAVES_PER_WAIT * save_us << " us; "
              << KILLS << " kills: the file held the old or the new store every time; " << mid_write
              << " kills left a temporary file behind (killed mid-write), " << changed
              << " came after at least one finished save\n";
    RecordProperty("killed_mid_write", mid_write);
    RecordProperty("found_changed", changed);
}

}  // namespace
