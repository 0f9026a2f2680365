// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// A loopback port nobody listens on right now.
inline quint16 free_port() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A real TCP client of the console's sharing server.
class ShareClient {
public:
    explicit ShareClient(quint16 port) { socket_.connectToHost(QHostAddress::LocalHost, port); }
    bool connected() { return socket_.waitForConnected(5000); }
    // Sends one line and waits for its whole answer: `lines` lines.
    QByteArray ask(const QByteArray& line, int lines = 1) {
        socket_.write(line + "\n");
        QByteArray answer;
        for (int i = 0; i < lines; ++i) {
            if (!QTest::qWaitFor([this] { return socket_.canReadLine(); }, 5000))
                return answer + "<no answer>";
            answer += socket_.readLine();
        }
        return answer;
    }
    QTcpSocket& socket() { return socket_; }

private:
    QTcpSocket socket_;
};
