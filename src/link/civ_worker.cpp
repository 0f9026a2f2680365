// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/civ_worker.hpp"

#include <algorithm>
#include <optional>

#include "link/poll_frames.hpp"
#include "link/reply_rules.hpp"
#include "link/scope_tap.hpp"

namespace {

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock::time_point;

constexpr auto LINE_SETTLE = 50ms;
constexpr auto COMMAND_GAP = 10ms;
constexpr auto POLL_GAP = 5ms;
constexpr auto PASS_PAUSE = 20ms;
constexpr std::chrono::duration<double> FAST_PERIOD{POLL_SEC_FAST};
constexpr std::chrono::duration<double> SLOW_PERIOD{POLL_SEC_SLOW};

double epoch_seconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The message of the exception being handled.
std::string current_error_text() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown failure";
    }
}

bool due(const std::optional<SteadyTime>& last, SteadyTime now, std::chrono::duration<double> period) {
    return !last || now - *last >= period;
}

class Connection {
public:
    Connection(StateQueue& out_q, CommandQueue& cmd_q, const PollFrames& polls, SerialPort& serial,
               WorkerClock& clock, ScopeHandOver& scope)
        : out_q_(out_q), cmd_q_(cmd_q), polls_(polls), serial_(serial), clock_(clock), scope_(scope) {}

    void pass() {
        serial_.drive_rts_dtr_off();
        write_queued();
        const auto now = clock_.now();
        if (due(last_fast_, now, FAST_PERIOD)) {
            write_polls(polls_.fast);
            last_fast_ = now;
        }
        if (due(last_slow_, now, SLOW_PERIOD)) {
            write_polls(scope_.slow_polls(polls_.slow));
            last_slow_ = now;
        }
        // A frame queued meanwhile ends the read and the pause: the next pass writes it at once.
        Doorbell& bell = cmd_q_.doorbell();
        const auto bytes = serial_.read(READ_MAX_BYTES, READ_TIMEOUT, bell);
        const auto read_at = clock_.now();
        rolling_.insert(rolling_.end(), bytes.begin(), bytes.end());
        bool changed = false;
        for (const auto& raw : extract_frames(rolling_)) {
            if (is_own_poll(raw)) continue;
            const auto frame = parse_civ_frame(raw);
            if (frame && !scope_.take(*frame, read_at)) changed |= apply_civ_reply(record_, frame->payload);
        }
        if (changed) {
            record_.last_update_epoch = epoch_seconds();
            record_.status = STATUS_OK;
            out_q_.put(record_);
        }
        clock_.sleep_for(PASS_PAUSE, bell);
    }

private:
    // A radio with USB echo back on returns every frame it gets. A poll's copy carries no value, yet
    // the copies of 1C 00 and 1C 02 would read as "not transmitting" while the radio transmits.
    bool is_own_poll(const Bytes& raw) const {
        const auto same = [&](const PollFrame& poll) { return poll.frame == raw; };
        return std::ranges::any_of(polls_.fast, same) || std::ranges::any_of(polls_.slow, same);
    }

    // What waits now goes out, TX frames first; what is queued meanwhile waits for the next check, so a
    // client's stream of sets takes turns with the polls. A TX frame never waits for a turn.
    void write_queued() {
        cmd_q_.doorbell().clear();  // before taking, so a frame queued from here on rings it again
        std::size_t turns = cmd_q_.size();
        while (auto entry =
                   cmd_q_.try_take(turns > 0 ? CommandQueue::Take::any : CommandQueue::Take::tx_only)) {
            if (turns > 0) --turns;
            write_taken(std::move(*entry));
            clock_.sleep_for(COMMAND_GAP);
        }
        if (!cmd_q_.empty()) cmd_q_.doorbell().ring();  // the rest goes at the next check, not after a read
    }

    void write_taken(CommandQueue::Entry entry) {
        const TakenFrame taken(cmd_q_, std::move(entry));
        write(taken.frame());
    }

    // A frame queued while the polls go out waits for one poll at most: a late TX OFF keeps a carrier up.
    void write_polls(const std::vector<PollFrame>& polls) {
        for (std::size_t i = 0; i < polls.size(); ++i) {
            if (i > 0) {
                clock_.sleep_for(POLL_GAP);
                write_queued();
            }
            write(polls[i].frame);
        }
    }

    void write(const Bytes& frame) {
        serial_.write(frame);
        scope_.written(frame);
    }

    StateQueue& out_q_;
    CommandQueue& cmd_q_;
    const PollFrames& polls_;
    SerialPort& serial_;
    WorkerClock& clock_;
    ScopeTap scope_;
    Bytes rolling_;
    RigState record_ = RigState::with_status(STATUS_OK);
    std::optional<SteadyTime> last_fast_;
    std::optional<SteadyTime> last_slow_;
};

}  // namespace

std::string opening_status(const std::string& port) {
    return "Opening " + port + " @ " + std::to_string(BAUD) + " ...";
}

void civ_worker(StateQueue& out_q, CommandQueue& cmd_q, const StopEvent& stop_evt, const std::string& port,
                const PortOpener& open_port, WorkerClock& clock, ScopeHandOver* scope) {
    ScopeHandOver unwatched;  // a worker nobody watches the scope of still keeps waveform frames aside
    const PollFrames polls = build_poll_frames();
    std::unique_ptr<SerialPort> serial;
    try {
        out_q.put(RigState::with_status(opening_status(port)));
        serial = open_port(port);
        serial->drive_rts_dtr_off();
        clock.sleep_for(LINE_SETTLE);
        serial->drive_rts_dtr_off();
        out_q.put(RigState::with_status(STATUS_CONNECTED));
        Connection connection(out_q, cmd_q, polls, *serial, clock, scope ? *scope : unwatched);
        while (!stop_evt.is_set()) connection.pass();
        serial->close();
    } catch (...) {
        if (serial) serial->close();
        out_q.put(RigState::with_status("ERROR: " + current_error_text()));
    }
}
