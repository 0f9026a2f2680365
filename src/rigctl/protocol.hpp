// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rigctl/station.hpp"

// The answer text of one command, or of a whole line.
struct Reply {
    std::string text;
    bool close = false;  // the client said goodbye: answer, then close the connection
};

// One request line (without its line end): its commands, each with its own arguments, run one at a
// time, so that the caller can wait for the radio between them.
class RequestLine {
public:
    explicit RequestLine(std::string line);
    bool done() const { return at_ == line_.size(); }
    // Runs the next command; not to be called once done.
    Reply run_next(Station& station);

private:
    void skip_blanks();
    std::string_view word();

    std::string line_;
    std::size_t at_ = 0;
};

// Every command of a line at once, their answers in order.
Reply respond(std::string_view line, Station& station);

// The answer of one command: a code and, for a read, labelled values ("Frequency", "14074000").
struct Answer {
    int code = RIG_OK;
    std::vector<std::pair<std::string, std::string>> values;
};

using Args = std::span<const std::string_view>;

// The command table: each command once, with its short and long names, its argument count and its
// handler. A short name of 0 means the command has only its long name.
inline constexpr std::size_t REST_OF_LINE = static_cast<std::size_t>(-1);  // one argument: all the rest
struct RigctlCommand {
    char short_name;
    std::string_view long_name;
    std::size_t args;
    Answer (*run)(Args, Station&);
};

std::span<const RigctlCommand> rigctl_commands();

// The capabilities block that the protocol's own client reads at connect, ending with "done".
std::string dump_state_text();
