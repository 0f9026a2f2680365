// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "link/command_queue.hpp"
#include "rigctl/protocol.hpp"

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;
class QTimer;

// The NET rigctl server: listens on the loopback addresses only, reads request lines from each
// client and answers them through that client's Station, on the console thread. Like the reference
// daemon, it answers a set only once its frames are on the wire and reads nothing more from that client
// meanwhile: a client's later requests wait in its socket, and a flood of sets goes at the line's pace.
class ShareServer : public QObject {
public:
    static constexpr std::size_t MAX_CLIENTS = 16;
    static constexpr qsizetype MAX_LINE_BYTES = 4096;
    // A client that stops reading is dropped when this much waits for it.
    static constexpr qint64 MAX_UNSENT_BYTES = 256 * 1024;
    // Answers wait while this much is unsent, and go on as the client reads: a long line of commands
    // streams. A client that takes nothing of it for STALL_MS has stopped reading and is dropped.
    static constexpr qint64 PAUSE_UNSENT_BYTES = 64 * 1024;
    static constexpr int STALL_MS = 5000;
    // With every slot taken, a newcomer gets the slot of a client silent for this long.
    static constexpr double IDLE_SLOT_SEC = 60.0;

    struct Hooks {
        std::function<std::unique_ptr<Station>(const void* client)> station_for;
        std::function<void(const void* client)> gone;  // after its last answer, before it is forgotten
        std::function<void()> count_changed;
        std::function<double()> clock;  // seconds
    };

    ShareServer(Hooks hooks, CommandQueue& cmd_q, QObject* parent);
    ~ShareServer() override;

    // Listens on 127.0.0.1 and ::1 (where the system has IPv6); the error text when it cannot.
    std::optional<std::string> start(quint16 port);
    // Drops every client, each letting go of what it holds.
    void stop();
    bool listening() const;
    quint16 port() const;
    std::size_t client_count() const { return clients_.size(); }
    // Something a held answer waits for may have happened: answer what no longer waits.
    void wake();

private:
    struct Client {
        std::unique_ptr<Station> station;
        std::uint64_t number = 0;  // no other connection of this run has it
        double last_heard = 0.0;
        std::optional<RequestLine> line;  // the line whose commands are being answered
        // The answer of the command just run, held until its frames (these tickets) are on the wire.
        std::optional<Reply> held;
        CommandQueue::Ticket first_frame = 0, last_frame = 0;
        // The system's socket under a second descriptor: a client that ends its side after sending
        // (as scripts do) still gets its answers, through `tail`, once Qt has closed the first.
        int spare_fd = -1;
        QTcpSocket* tail = nullptr;
        QTimer* stalled = nullptr;  // runs while answers wait for the client to read
    };

    void accept(QTcpServer* server);
    bool make_room();
    // Answers commands until one waits for the radio, or no whole line is left in the socket.
    void serve(QTcpSocket* socket);
    std::optional<std::string> next_line(QTcpSocket* socket);
    Reply run_next(Client& client);
    bool frames_pending(const Client& client) const;
    bool frames_lost(const Client& client) const;
    // Waits for the client to read what is unsent, and drops it if it does not; false when it may go on.
    bool paused(QTcpSocket* socket, Client& client);
    // False when the client is gone.
    bool answer(QTcpSocket* socket, const Reply& reply);
    void frames_written();
    void drop(QTcpSocket* socket, bool tell = true);
    // The client has ended its side: answer what it sent, then close.
    void ended(QTcpSocket* socket);

    Hooks hooks_;
    CommandQueue& cmd_q_;
    QTcpServer* v4_;
    QTcpServer* v6_;
    QSocketNotifier* written_;
    std::map<QTcpSocket*, Client> clients_;
};
