// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/radio_link.hpp"

#include <QDeadlineTimer>

// Runs the link's worker thread: a restart stops the old worker, lets go of it and starts another
// on the same queues. The thread holds shared pointers to the queues and its stop event, so a
// worker that overruns the wait can end later, even after this object is gone.
RadioLink::RadioLink(PortOpener open_port) : open_port_(std::move(open_port)) {}

RadioLink::~RadioLink() {
    if (!stop_evt_->is_set()) stop();  // a close has already waited its bound
    release_worker();
}

void RadioLink::restart_worker(const std::string& port, std::optional<CommandQueue::Ticket> written_first) {
    stop(written_first);
    release_worker();
    // What was queued for the old radio never reaches the new one, even from a worker that did not end.
    cmd_q_->drop_queued();
    memory_->clear();
    cmd_q_->open();
    stop_evt_ = std::make_shared<StopEvent>();
    worker_ = QThread::create([state_q = state_q_, cmd_q = cmd_q_, scope = scope_, memory = memory_,
                               stop_evt = stop_evt_, port, open_port = open_port_] {
        civ_worker(*state_q, *cmd_q, *stop_evt, port, open_port, steady_worker_clock(), scope.get(),
                   memory.get());
    });
    worker_->start();
}

bool RadioLink::stop(std::optional<CommandQueue::Ticket> written_first) {
    const QDeadlineTimer deadline(STOP_WAIT_MS);
    while (written_first && worker_running() && !cmd_q_->done(*written_first) && !deadline.hasExpired()) {
        QThread::msleep(1);
    }
    stop_evt_->set();
    // Both waits share one deadline: if the frame took 300 ms to go out, the worker has 700 left
    // to end.
    return !worker_ || worker_->wait(deadline);
}

void RadioLink::release_worker() {
    if (!worker_) return;
    if (worker_->isFinished()) {
        delete worker_;
    } else {
        // Deleting a running QThread aborts the process; the thread owns copies of everything it uses.
        QObject::connect(worker_, &QThread::finished, worker_, &QObject::deleteLater);
    }
    worker_ = nullptr;
}
