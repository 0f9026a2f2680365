// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/civ_worker.hpp"

#include <algorithm>
#include <optional>

#include "civ/commands.hpp"
#include "link/answer_order.hpp"
#include "link/poll_frames.hpp"
#include "link/reply_rules.hpp"
#include "link/scope_tap.hpp"
#include "scope/scope_frames.hpp"

namespace {

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock::time_point;
using Take = CommandQueue::Take;

constexpr auto LINE_SETTLE = 50ms;
constexpr auto COMMAND_GAP = 10ms;
constexpr auto POLL_GAP = 5ms;
constexpr auto PASS_PAUSE = 20ms;
constexpr std::chrono::duration<double> FAST_PERIOD{POLL_SEC_FAST};
constexpr std::chrono::duration<double> SLOW_PERIOD{POLL_SEC_SLOW};
// A radio that answers with nothing new is still reported this often: the console tells a silent radio
// from a steady one by the age of the last snapshot.
constexpr auto ANSWERING_REPORT_PERIOD = 1s;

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
    Connection(StateQueue& out_q, CommandQueue& cmd_q, const StopEvent& stop_evt, const PollFrames& polls,
               SerialPort& serial, WorkerClock& clock, ScopeHandOver& scope, bool& keyed)
        : out_q_(out_q),
          cmd_q_(cmd_q),
          stop_evt_(stop_evt),
          polls_(polls),
          serial_(serial),
          clock_(clock),
          scope_(scope),
          keyed_(keyed) {}

    void pass() {
        serial_.drive_rts_dtr_off();
        write_queued();
        const auto now = clock_.now();
        if (due(last_fast_, now, FAST_PERIOD)) {
            last_fast_ = now;
            write_polls(polls_.fast);
            // The slow polls go out behind a fast cycle: in a pass of their own they would push the next
            // fast cycle back by their length.
            if (due(last_slow_, now, SLOW_PERIOD)) {
                write_polls(scope_.slow_polls(polls_.slow));
                last_slow_ = now;
            }
        }
        // A frame queued meanwhile ends the read and the pause: the next pass writes it at once.
        Doorbell& bell = cmd_q_.doorbell();
        const auto wait = std::clamp(until_fast() - PASS_PAUSE, std::chrono::milliseconds(0), READ_TIMEOUT);
        const auto bytes = serial_.read(READ_MAX_BYTES, wait, bell);
        const auto read_at = clock_.now();
        rolling_.insert(rolling_.end(), bytes.begin(), bytes.end());
        bool changed = false;
        bool answered = false;
        for (const auto& raw : extract_frames(rolling_)) {
            // A radio with USB echo back on returns every frame it gets. A poll's copy carries no value, yet
            // the copies of 1C 00 and 1C 02 would read as "not transmitting" while the radio transmits.
            if (is_poll(raw)) continue;
            const auto frame = parse_civ_frame(raw);
            if (!frame) continue;
            // Waveform frames come unasked and go to the scope, never to the reply rules.
            if (scope_.take_sweep_frame(frame->payload, read_at)) continue;
            if (frame->dest == CTRL_ADDR) {
                answered = true;
                changed |= note_refusal(frame->payload);
            }
            if (!scope_.take_reading(frame->payload)) changed |= apply_civ_reply(record_, frame->payload);
        }
        if (changed || (answered && due(last_report_, read_at, ANSWERING_REPORT_PERIOD))) {
            record_.answered_through = answers_.answered_through();
            record_.last_update_epoch = epoch_seconds();
            record_.status = STATUS_OK;
            out_q_.put(record_);
            last_report_ = read_at;
        }
        clock_.sleep_for(std::min(PASS_PAUSE, until_fast()), bell);
    }

private:
    // A pass's read and pause end by the time the next fast cycle is due: a pass that the slow polls
    // lengthen must not push the fast cycle a whole read time-out later.
    std::chrono::milliseconds until_fast() {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(FAST_PERIOD - (clock_.now() - *last_fast_));
        return std::max(left, std::chrono::milliseconds(0));
    }

    bool is_poll(const Bytes& raw) const {
        const auto same = [&](const PollFrame& poll) { return poll.frame == raw; };
        return std::ranges::any_of(polls_.fast, same) || std::ranges::any_of(polls_.slow, same);
    }

    // A radio without a command answers its read with FA: the record keeps which reads it refused, the
    // scope which of its frames.
    bool note_refusal(std::span<const std::uint8_t> payload) {
        const auto answer = answers_.answered(payload);
        if (!answer) return false;
        if (scope_.take_answer(*answer)) return false;
        auto& refused = *record_.refused_polls;
        return answer->refused ? refused.insert(answer->read).second : refused.erase(answer->read) > 0;
    }

    void write(const Bytes& frame, bool is_read, CommandQueue::Ticket ticket = 0) {
        serial_.write(frame);
        answers_.written(frame, is_read, ticket);
    }

    // What waits now goes out, TX frames first; what is queued meanwhile waits for the next check, so a
    // client's stream of sets takes turns with the polls. A TX frame never waits for a turn.
    void write_queued(Take which = Take::any) {
        cmd_q_.doorbell().clear();  // before taking, so a frame queued from here on rings it again
        std::size_t turns = which == Take::any ? cmd_q_.size() : 0;
        // A stopped worker takes nothing more: what is queued now is for the next radio.
        while (!stop_evt_.is_set()) {
            auto entry = cmd_q_.try_take(turns > 0 ? Take::any : Take::tx_only);
            if (!entry) break;
            if (turns > 0) --turns;
            write_taken(std::move(*entry));
            clock_.sleep_for(COMMAND_GAP);
        }
        if (!cmd_q_.empty()) cmd_q_.doorbell().ring();  // the rest goes at the next check, not after a read
    }

    void write_taken(CommandQueue::Entry entry) {
        TakenFrame taken(cmd_q_, std::move(entry));
        // A control's read right after its set is a poll's read; a scope frame's FA says the radio has no
        // scope.
        write(taken.frame(), is_poll(taken.frame()) || is_scope_frame(taken.frame()), taken.ticket());
        taken.written();
        if (is_tx_frame(taken.frame())) keyed_ = taken.frame() == set_tx_frame(true);
    }

    // A TX frame queued while the polls go out waits for one poll at most: a late TX OFF keeps a carrier
    // up. Other frames take turns with the polls where a poll allows it and while the fast cycle has time
    // left: a stream of sets taking a turn at each of the 33 polls would stretch the pass to half a second.
    void write_polls(const std::vector<PollFrame>& polls) {
        for (std::size_t i = 0; i < polls.size(); ++i) {
            if (i > 0) {
                clock_.sleep_for(POLL_GAP);
                const bool turn = polls[i - 1].turn_after && until_fast() > std::chrono::milliseconds(0);
                write_queued(turn ? Take::any : Take::tx_only);
            }
            write(polls[i].frame, true);
        }
    }

    StateQueue& out_q_;
    CommandQueue& cmd_q_;
    const StopEvent& stop_evt_;
    const PollFrames& polls_;
    SerialPort& serial_;
    WorkerClock& clock_;
    ScopeTap scope_;
    Bytes rolling_;
    AnswerOrder answers_;
    RigState record_ = [] {
        RigState record = RigState::with_status(STATUS_OK);
        record.refused_polls.emplace();
        return record;
    }();
    std::optional<SteadyTime> last_fast_;
    std::optional<SteadyTime> last_slow_;
    std::optional<SteadyTime> last_report_;
    bool& keyed_;
};

}  // namespace

std::string tx_off_lost_status(const std::string& port) {
    return "TX OFF was not sent to " + port + ": the radio may still be transmitting";
}

std::string opening_status(const std::string& port) {
    return "Opening " + port + " @ " + std::to_string(BAUD) + " ...";
}

void civ_worker(StateQueue& out_q, CommandQueue& cmd_q, const StopEvent& stop_evt, const std::string& port,
                const PortOpener& open_port, WorkerClock& clock, ScopeHandOver* scope) {
    const auto generation = cmd_q.generation();
    ScopeHandOver unwatched;  // a worker nobody watches the scope of still keeps waveform frames aside
    const PollFrames polls = build_poll_frames();
    std::unique_ptr<SerialPort> serial;
    std::optional<std::string> failure;
    bool keyed = false;  // the last TX frame written keyed the radio
    try {
        out_q.put(RigState::with_status(opening_status(port)));
        serial = open_port(port);
        serial->drive_rts_dtr_off();
        clock.sleep_for(LINE_SETTLE);
        serial->drive_rts_dtr_off();
        out_q.put(RigState::with_status(STATUS_CONNECTED));
        Connection connection(out_q, cmd_q, stop_evt, polls, *serial, clock, scope ? *scope : unwatched,
                              keyed);
        while (!stop_evt.is_set()) connection.pass();
        serial->close();
    } catch (...) {
        if (serial) serial->close();
        failure = current_error_text();
    }
    // Nothing queued for this radio may reach the next one, however long it takes to come.
    const bool tx_off_lost = cmd_q.close(generation) || keyed;
    if (failure) {
        out_q.put(
            RigState::with_status(STATUS_ERROR_PREFIX + *failure + (tx_off_lost ? TX_OFF_LOST_SUFFIX : "")));
    } else if (tx_off_lost) {
        out_q.put(RigState::with_status(tx_off_lost_status(port)));
    }
}
