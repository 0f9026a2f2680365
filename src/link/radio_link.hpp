// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QThread>
#include <memory>
#include <optional>
#include <string>

#include "link/civ_worker.hpp"
#include "link/qt_serial_port.hpp"

// The console's side of the link: the two queues and the scope's hand-over, which outlive workers, the
// current worker thread and its stop event.
class RadioLink {
public:
    static constexpr int STOP_WAIT_MS = 1000;

    explicit RadioLink(PortOpener open_port = open_qt_serial_port);
    ~RadioLink();
    RadioLink(const RadioLink&) = delete;
    RadioLink& operator=(const RadioLink&) = delete;

    // Stops the current worker (waiting at most STOP_WAIT_MS) and starts a new one on port, with an empty
    // queue. A frame given as written_first reaches the old worker's radio first, within the same bound.
    void restart_worker(const std::string& port, std::optional<CommandQueue::Ticket> written_first = {});
    // Sets the stop event; true when the worker ended within STOP_WAIT_MS (or none ran). A running worker
    // first writes the frame given as written_first, within the same bound.
    bool stop(std::optional<CommandQueue::Ticket> written_first = {});

    StateQueue& state_q() { return *state_q_; }
    CommandQueue& cmd_q() { return *cmd_q_; }
    ScopeHandOver& scope() { return *scope_; }
    const std::shared_ptr<StopEvent>& stop_evt() const { return stop_evt_; }
    bool worker_running() const { return worker_ && worker_->isRunning(); }

private:
    // A worker still running after the wait keeps its queues alive and is left to end on its own.
    void release_worker();

    PortOpener open_port_;
    std::shared_ptr<StateQueue> state_q_ = std::make_shared<StateQueue>();
    std::shared_ptr<CommandQueue> cmd_q_ = std::make_shared<CommandQueue>();
    std::shared_ptr<ScopeHandOver> scope_ = std::make_shared<ScopeHandOver>();
    std::shared_ptr<StopEvent> stop_evt_ = std::make_shared<StopEvent>();
    QThread* worker_ = nullptr;
};
