// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/share_server.hpp"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "rigctl/protocol.hpp"

namespace {
constexpr int RIG_EINTERNAL = -7;
}

ShareServer::ShareServer(Hooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)), v4_(new QTcpServer(this)), v6_(new QTcpServer(this)) {
    for (QTcpServer* server : {v4_, v6_}) {
        connect(server, &QTcpServer::newConnection, this, [this, server] { accept(server); });
    }
}

ShareServer::~ShareServer() { stop(); }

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
        if (clients_.size() >= MAX_CLIENTS) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        clients_[socket] = Client{hooks_.station_for(socket), {}};
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
        hooks_.count_changed();
    }
}

void ShareServer::read(QTcpSocket* socket) {
    const auto found = clients_.find(socket);
    if (found == clients_.end()) return;
    Client& client = found->second;
    client.pending += socket->readAll();
    for (qsizetype end = client.pending.indexOf('\n'); end >= 0; end = client.pending.indexOf('\n')) {
        if (end > MAX_LINE_BYTES) return drop(socket);
        const QByteArray line = client.pending.left(end);
        client.pending.remove(0, end + 1);
        Reply reply;
        try {
            reply = respond(std::string_view(line.constData(), static_cast<std::size_t>(line.size())),
                            *client.station);
        } catch (const std::exception&) {
            reply.text = "RPRT " + std::to_string(RIG_EINTERNAL) + "\n";
        }
        socket->write(reply.text.data(), static_cast<qint64>(reply.text.size()));
        if (reply.close) {
            socket->flush();
            return drop(socket);
        }
        if (socket->bytesToWrite() > MAX_UNSENT_BYTES) return drop(socket);
    }
    if (client.pending.size() > MAX_LINE_BYTES) drop(socket);
}

void ShareServer::drop(QTcpSocket* socket) {
    const auto found = clients_.find(socket);
    if (found == clients_.end()) return;
    hooks_.gone(socket);
    clients_.erase(found);
    socket->disconnect(this);
    // Whatever is written still goes out; a client that does not read loses it.
    if (socket->bytesToWrite() > MAX_UNSENT_BYTES) {
        socket->abort();
    } else {
        socket->disconnectFromHost();
    }
    socket->deleteLater();
    hooks_.count_changed();
}
