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

struct RigctlCommand;
std::span<const RigctlCommand> rigctl_commands();

// One request line (without its line end): its commands, each with exactly its own arguments, run one at
// a time, so that the caller can wait for the radio between them. A command the table lacks ends the line:
// its arguments, however many, must never be read as commands.
class RequestLine {
public:
    explicit RequestLine(std::string line, std::span<const RigctlCommand> commands = rigctl_commands());
    bool done() const { return at_ == line_.size(); }
    // Runs the next command; not to be called once done.
    Reply run_next(Station& station);

private:
    void skip_blanks();
    std::string_view word();

    std::string line_;
    std::span<const RigctlCommand> commands_;
    std::size_t at_ = 0;
};

// The answer line of a code: "RPRT {code}".
std::string report(int code);

// Every command of a line at once, their answers in order.
Reply respond(std::string_view line, Station& station);

// The answer of one command: a code and, for a read, labelled values ("Frequency", "14074000").
struct Answer {
    int code = RIG_OK;
    std::vector<std::pair<std::string, std::string>> values;
};

using Args = std::span<const std::string_view>;

// A command whose one argument is the rest of its line, blanks and all (text to send).
inline constexpr std::size_t REST_OF_LINE = static_cast<std::size_t>(-1);

// The command table: each command once, with its short and long names, its argument count (or
// REST_OF_LINE) and its handler. A short name of 0 means the command has only its long name.
struct RigctlCommand {
    char short_name;
    std::string_view long_name;
    std::size_t args;
    Answer (*run)(Args, Station&);
};

// The capabilities block that the protocol's own client reads at connect, ending with "done".
std::string dump_state_text();
