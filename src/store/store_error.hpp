// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

// A data file that could not be written; what() is one sentence naming the file and the reason,
// e.g. "Could not write rig_memories.json: Permission denied."
class StoreWriteError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};
