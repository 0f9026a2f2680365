// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "rigctl/station.hpp"

class QTcpServer;
class QTcpSocket;

// The NET rigctl server: listens on the loopback addresses only, reads request lines from each
// client and answers them through that client's Station, on the console thread.
class ShareServer : public QObject {
public:
    static constexpr std::size_t MAX_CLIENTS = 16;
    static constexpr qsizetype MAX_LINE_BYTES = 4096;
    // A client that stops reading is dropped when this much waits for it.
    static constexpr qint64 MAX_UNSENT_BYTES = 256 * 1024;

    struct Hooks {
        std::function<std::unique_ptr<Station>(const void* client)> station_for;
        std::function<void(const void* client)> gone;  // after its last answer, before it is forgotten
        std::function<void()> count_changed;
    };

    ShareServer(Hooks hooks, QObject* parent);
    ~ShareServer() override;

    // Listens on 127.0.0.1 and ::1 (where the system has IPv6); the error text when it cannot.
    std::optional<std::string> start(quint16 port);
    void stop();
    bool listening() const;
    quint16 port() const;
    std::size_t client_count() const { return clients_.size(); }

private:
    struct Client {
        std::unique_ptr<Station> station;
        QByteArray pending;
    };

    void accept(QTcpServer* server);
    void read(QTcpSocket* socket);
    void drop(QTcpSocket* socket);

    Hooks hooks_;
    QTcpServer* v4_;
    QTcpServer* v6_;
    std::map<QTcpSocket*, Client> clients_;
};
