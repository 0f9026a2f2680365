// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/share_server.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <QHostAddress>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "store/event_log.hpp"

namespace {
// Accepts loopback clients and answers their request lines one command at a time. serve does the
// work: readyRead starts it on new bytes, and the command queue's bell restarts it when frames
// have been written. A reply whose command queued frames is held in the Client until those tickets
// are done; other replies go out at once. Clients leave the map only through drop, after which
// their Client must not be touched.
constexpr int RIG_EINTERNAL = -7;
// What a client's socket takes in ahead of the line being answered: one whole line and its end. The rest
// waits in the system's socket buffer, so a client that floods is held back by TCP itself.
constexpr qint64 READ_AHEAD_BYTES = 2 * (ShareServer::MAX_LINE_BYTES + 1);

// A set whose frames never reached the radio answers as the reference daemon answers a time-out.
Reply timed_out(Reply reply) {
    const std::string done = report(RIG_OK);
    if (reply.text.ends_with(done))
        reply.text.replace(reply.text.size() - done.size(), done.size(), report(RIG_ETIMEOUT));
    return reply;
}

qsizetype line_end(const QByteArray& bytes) {
    const auto at = std::ranges::find_if(bytes, [](char c) { return c == '\n' || c == '\r'; });
    return at == bytes.end() ? -1 : at - bytes.begin();
}
}  // namespace

// The queue is kept by reference and its bell's descriptor is watched, so the queue must outlive
// the server.
ShareServer::ShareServer(Hooks hooks, CommandQueue& cmd_q, QObject* parent)
    : QObject(parent),
      hooks_(std::move(hooks)),
      cmd_q_(cmd_q),
      v4_(new QTcpServer(this)),
      v6_(new QTcpServer(this)),
      written_(new QSocketNotifier(cmd_q.written_bell().fd(), QSocketNotifier::Read, this)) {
    for (QTcpServer* server : {v4_, v6_}) {
        connect(server, &QTcpServer::newConnection, this, [this, server] { accept(server); });
    }
    connect(written_, &QSocketNotifier::activated, this, [this] { frames_written(); });
}

ShareServer::~ShareServer() {
    // The console that the hooks reach may be half gone: leave quietly.
    while (!clients_.empty()) drop(clients_.begin()->first, false);
}

// Starting again first drops the clients of the earlier run. With port 0 the system picks a port,
// which is why the IPv6 server asks for the one the IPv4 server really got.
std::optional<std::string> ShareServer::start(quint16 port) {
    stop();
    if (!v4_->listen(QHostAddress::LocalHost, port)) return v4_->errorString().toStdString();
    // A system without IPv6 has no ::1; a port taken there is taken.
    if (!v6_->listen(QHostAddress::LocalHostIPv6, v4_->serverPort()) &&
        v6_->serverError() == QAbstractSocket::AddressInUseError) {
        const std::string error = v6_->errorString().toStdString();
        stop();
        return error;
    }
    return std::nullopt;
}

void ShareServer::stop() {
    v4_->close();
    v6_->close();
    while (!clients_.empty()) drop(clients_.begin()->first);
}

bool ShareServer::listening() const { return v4_->isListening(); }

quint16 ShareServer::port() const { return v4_->serverPort(); }

void ShareServer::accept(QTcpServer* server) {
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        if (!make_room()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(READ_AHEAD_BYTES);
        static std::uint64_t connections = 0;
        clients_[socket] = Client{hooks_.station_for(socket), ++connections, hooks_.clock(), {}, {}, 0, 0};
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        clients_[socket].spare_fd = ::fcntl(static_cast<int>(socket->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { ended(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { serve(socket); });
        auto* stalled = new QTimer(socket);
        stalled->setSingleShot(true);
        stalled->setInterval(STALL_MS);
        connect(stalled, &QTimer::timeout, this, [this, socket] { drop(socket); });
        clients_[socket].stalled = stalled;
        hooks_.count_changed();
    }
}

// Programs that connect and never ask anything must not lock the others out for good.
bool ShareServer::make_room() {
    if (clients_.size() < MAX_CLIENTS) return true;
    // The map is full here, so there is an entry to find. If the quietest client was heard 59
    // seconds ago the newcomer is refused; at 60 the quiet one is dropped for it.
    const auto quietest =
        std::ranges::min_element(clients_, {}, [](const auto& entry) { return entry.second.last_heard; });
    if (hooks_.clock() - quietest->second.last_heard < IDLE_SLOT_SEC) return false;
    drop(quietest->first);
    return true;
}

void ShareServer::ended(QTcpSocket* socket) {
    const auto found = clients_.find(socket);
    if (found == clients_.end()) return;
    Client& client = found->second;
    const bool asked = client.held || (client.line && !client.line->done()) || socket->bytesAvailable() > 0;
    if (client.tail || client.spare_fd < 0 || !asked) return drop(socket);
    client.tail = new QTcpSocket(this);
    if (!client.tail->setSocketDescriptor(std::exchange(client.spare_fd, -1), QAbstractSocket::ConnectedState,
                                          QIODevice::WriteOnly)) {
        return drop(socket);
    }
    connect(client.tail, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
    connect(client.tail, &QTcpSocket::bytesWritten, this, [this, socket] { serve(socket); });
    serve(socket);
}

void ShareServer::serve(QTcpSocket* socket) {
    for (;;) {
        const auto found = clients_.find(socket);
        if (found == clients_.end() || frames_pending(found->second)) return;
        Client& client = found->second;
        if (paused(socket, client)) return;
        if (client.held) {
            const Reply reply = frames_lost(client) ? timed_out(*client.held) : std::move(*client.held);
            client.held.reset();
            if (!answer(socket, reply)) return;
        } else if (!client.line || client.line->done()) {
            auto text = next_line(socket);
            if (!text) {
                // It may be gone: a line past the limit drops it.
                const auto still = clients_.find(socket);
                if (still != clients_.end() && still->second.tail) drop(socket);  // every answer given
                return;
            }
            client.line.emplace(std::move(*text));
            // Only a command keeps a slot: blank lines sent as keep-alives must not hold it for good.
            if (!client.line->done()) client.last_heard = hooks_.clock();
        } else {
            const CommandQueue::Ticket before = cmd_q_.last_ticket();
            Reply reply = run_next(client);
            if (cmd_q_.last_ticket() == before && !client.station->answer_waits()) {
                if (!answer(socket, reply)) return;
            } else {
                client.held = std::move(reply);
                client.first_frame = before + 1;
                client.last_frame = cmd_q_.last_ticket();
            }
        }
    }
}

// A line ends at LF or CR, so the LF of a CR LF ends an empty line, which asks nothing.
std::optional<std::string> ShareServer::next_line(QTcpSocket* socket) {
    for (;;) {
        const QByteArray ahead = socket->peek(MAX_LINE_BYTES + 1);
        const qsizetype end = line_end(ahead);
        const bool ended = socket->state() == QAbstractSocket::UnconnectedState;
        if (end < 0 && ended && !ahead.isEmpty() && ahead.size() <= MAX_LINE_BYTES) {
            return socket->readAll().toStdString();  // the last line, cut off by the client's end
        }
        if (end < 0) {
            if (ahead.size() > MAX_LINE_BYTES) drop(socket);
            return std::nullopt;
        }
        const QByteArray line = socket->read(end + 1).chopped(1);
        if (!line.isEmpty()) return line.toStdString();
    }
}

Reply ShareServer::run_next(Client& client) {
    const RowsFromProgram rows(client.number, hooks_.clock());
    try {
        return client.line->run_next(*client.station);
    } catch (const std::exception&) {
        return {report(RIG_EINTERNAL)};
    }
}

bool ShareServer::frames_pending(const Client& client) const {
    if (!client.held) return false;
    if (client.station->answer_waits()) return true;
    for (auto ticket = client.first_frame; ticket <= client.last_frame; ++ticket) {
        if (!cmd_q_.done(ticket)) return true;
    }
    return false;
}

bool ShareServer::paused(QTcpSocket* socket, Client& client) {
    const QTcpSocket* to = client.tail ? client.tail : socket;
    if (to->bytesToWrite() <= PAUSE_UNSENT_BYTES) {
        client.stalled->stop();
        return false;
    }
    // Each time the client takes some, the wait for it begins again.
    client.stalled->start();
    return true;
}

bool ShareServer::frames_lost(const Client& client) const {
    for (auto ticket = client.first_frame; ticket <= client.last_frame; ++ticket) {
        if (cmd_q_.lost(ticket)) return true;
    }
    return false;
}

bool ShareServer::answer(QTcpSocket* socket, const Reply& reply) {
    QTcpSocket* to = clients_.at(socket).tail ? clients_.at(socket).tail : socket;
    to->write(reply.text.data(), static_cast<qint64>(reply.text.size()));
    // Into the system's socket at once: what Qt still holds is lost when the client ends its side.
    to->flush();
    if (!reply.close && to->bytesToWrite() <= MAX_UNSENT_BYTES) return true;
    drop(socket);
    return false;
}

void ShareServer::frames_written() {
    cmd_q_.written_bell().clear();
    wake();
}

void ShareServer::wake() {
    std::vector<QTcpSocket*> waiting;
    for (const auto& [socket, client] : clients_) {
        if (client.held) waiting.push_back(socket);
    }
    for (QTcpSocket* socket : waiting) serve(socket);
}

void ShareServer::drop(QTcpSocket* socket, bool tell) {
    const auto found = clients_.find(socket);
    if (found == clients_.end()) return;
    if (tell) hooks_.gone(socket);
    if (found->second.spare_fd >= 0) ::close(found->second.spare_fd);
    QTcpSocket* tail = found->second.tail;
    clients_.erase(found);
    for (QTcpSocket* each : {socket, tail}) {
        if (!each) continue;
        each->disconnect(this);
        // Whatever is written still goes out; a client that does not read loses it.
        if (each->bytesToWrite() > MAX_UNSENT_BYTES) {
            each->abort();
        } else {
            each->disconnectFromHost();
        }
        each->deleteLater();
    }
    if (tell) hooks_.count_changed();
}
