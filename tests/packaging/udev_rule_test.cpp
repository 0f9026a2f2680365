// SPDX-License-Identifier: GPL-3.0-or-later
// The udev rule that names a plugged-in IC-7300's port, read as udev reads it (no radio on this machine).
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "console/rig_monitor_app.hpp"

namespace {

using Rule = std::map<std::pair<std::string, std::string>, std::string>;  // (key, operator) -> value

// Every rule of a rules file: one a line, comments and blank lines skipped, continuation lines joined.
std::vector<Rule> read_rules(const std::string& path) {
    static const std::regex pair(
        R"(\s*([A-Za-z_]+(?:\{[^}]*\})?)\s*(==|!=|\+=|-=|:=|=)\s*\"([^\"]*)\"\s*,?)");
    std::ifstream in(path);
    std::vector<Rule> rules;
    std::string line, joined;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\\') {
            joined += line.substr(0, line.size() - 1);
            continue;
        }
        joined += line;
        const auto first = joined.find_first_not_of(" \t");
        if (first != std::string::npos && joined[first] != '#') {
            Rule rule;
            std::smatch m;
            for (auto at = joined.cbegin(); std::regex_search(at, joined.cend(), m, pair);
                 at = m.suffix().first) {
                rule[{m[1], m[2]}] = m[3];
            }
            rules.push_back(rule);
        }
        joined.clear();
    }
    return rules;
}

TEST(UdevRule, GivesTheRadiosOwnPortTheConsolesDefaultNameAndTheDesktopUserAccess) {
    const auto rules = read_rules(SELVANE_UDEV_RULE);
    ASSERT_EQ(rules.size(), 1u);
    const Rule expected{
        {{"SUBSYSTEM", "=="}, "tty"},
        {{"ATTRS{idVendor}", "=="}, "10c4"},
        {{"ATTRS{idProduct}", "=="}, "ea60"},
        {{"ATTRS{serial}", "=="}, "IC-7300*"},
        {{"SYMLINK", "+="}, DEFAULT_PORT},
        {{"GROUP", "="}, "dialout"},
        {{"MODE", "="}, "0660"},
        {{"TAG", "+="}, "uaccess"},
    };
    EXPECT_EQ(rules[0], expected);
}

TEST(UdevRule, SerialPatternTakesTheRadioAndNoOtherBridge) {
    const std::string pattern = read_rules(SELVANE_UDEV_RULE).at(0).at({"ATTRS{serial}", "=="});
    EXPECT_EQ(fnmatch(pattern.c_str(), "IC-7300 03001234", 0), 0);
    EXPECT_NE(fnmatch(pattern.c_str(), "0001", 0), 0);                // a CP210x cable of another device
    EXPECT_NE(fnmatch(pattern.c_str(), "IC-9700 12001234 A", 0), 0);  // another radio
}

TEST(UdevRule, ActsBeforeTheSeatRulesThatTurnUaccessIntoAccess) {
    EXPECT_LT(std::filesystem::path(SELVANE_UDEV_RULE).filename().string(), "73-seat-late.rules");
}

}  // namespace
