// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>

#include "civ/frame.hpp"
#include "link/command_queue.hpp"
#include "link/rig_state.hpp"
#include "link/serial_port.hpp"
#include "link/state_queue.hpp"
#include "link/stop_event.hpp"
#include "link/worker_clock.hpp"
#include "scope/scope_hand_over.hpp"

inline constexpr std::chrono::milliseconds READ_TIMEOUT{150};  // the longest a pass waits for the radio
inline constexpr std::size_t READ_MAX_BYTES = 512;

inline constexpr auto STATUS_CONNECTED = "Connected. Polling… (DTR/RTS forced OFF)";
inline constexpr auto STATUS_OK = "OK";
inline constexpr auto STATUS_ERROR_PREFIX = "ERROR: ";

// A link that ends while the radio is keyed, or with a TX OFF not written, says so.
inline constexpr auto TX_OFF_LOST_SUFFIX = " (TX OFF was not sent: the radio may still be transmitting)";
std::string tx_off_lost_status(const std::string& port);

std::string opening_status(const std::string& port);

// One connection to the radio: opens the port, writes queued commands, polls, publishes snapshots, and
// hands the scope's sweeps to `scope`. Ends when stop_evt is seen at the start of a pass, or after
// publishing "ERROR: {error}"; either way it closes cmd_q, dropping every frame still queued.
void civ_worker(StateQueue& out_q, CommandQueue& cmd_q, const StopEvent& stop_evt, const std::string& port,
                const PortOpener& open_port, WorkerClock& clock = steady_worker_clock(),
                ScopeHandOver* scope = nullptr);
