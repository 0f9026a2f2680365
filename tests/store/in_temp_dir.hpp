// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Runs each test in a fresh, empty working directory of its own.
class InTempDir : public ::testing::Test {
public:
    // Binary mode keeps the bytes as given, with no line-end translation. The stream is a
    // temporary, so the file is closed by the end of the statement and can be read straight after.
    static void write_file(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string read_file(const std::string& name) {
        // A file that cannot be opened reads as an empty string, the same as an empty file.
        std::ifstream in(name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = "selvane-store-" + std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(leaf.begin(), leaf.end(), '/', '_');  // parameterised tests are named "Set/Test/0"
        // Unique to this run too: other builds on the machine may run the same test at the same moment.
        std::string path = (std::filesystem::temp_directory_path() / (leaf + "-XXXXXX")).string();
        ASSERT_NE(::mkdtemp(path.data()), nullptr);
        dir_ = path;
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }

    // Text written with "\n" as the platform's line end.
    static std::string platform_lines(std::string text) {
#ifdef _WIN32
        std::string lines;
        for (const char c : text) {
            if (c == '\n') lines += '\r';
            lines += c;
        }
        text = lines;
#endif
        return text;
    }

    std::filesystem::path dir_;

private:
    std::filesystem::path previous_;
};
