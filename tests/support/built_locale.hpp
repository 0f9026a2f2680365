// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

// The process under a locale compiled here from the system's locale sources (so that no test depends
// on which locales a machine has installed), until destroyed. `source` is e.g. "de_DE".
class BuiltLocale {
public:
    explicit BuiltLocale(const std::string& source) : previous_(std::setlocale(LC_ALL, nullptr)) {
        std::string pattern = (std::filesystem::temp_directory_path() / "selvane-locale-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        folder_ = pattern;
        const std::string name = source + ".UTF-8";
        const std::string made = (folder_ / name).string();
        const char* argv[] = {"localedef", "-i", source.c_str(), "-f", "UTF-8", made.c_str(), nullptr};
        pid_t child = 0;
        int status = 0;
        if (::posix_spawnp(&child, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) != 0 ||
            ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            return;
        }
        ::setenv("LOCPATH", folder_.c_str(), 1);
        active_ = std::setlocale(LC_ALL, name.c_str()) != nullptr;
    }
    ~BuiltLocale() {
        std::setlocale(LC_ALL, previous_.c_str());
        ::unsetenv("LOCPATH");
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    BuiltLocale(const BuiltLocale&) = delete;
    BuiltLocale& operator=(const BuiltLocale&) = delete;
    bool active() const { return active_; }

private:
    std::string previous_;
    std::filesystem::path folder_;
    bool active_ = false;
};
