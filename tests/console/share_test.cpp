// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/socket.h>

#include <QCheckBox>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "civ/civ_constants.hpp"
#include "console/share_server.hpp"
#include "link/civ_worker.hpp"
#include "rigsim/in_process_radio.hpp"
#include "support/console_fixture.hpp"
#include "support/share_client.hpp"
#include "support/tx_frames.hpp"

namespace {
using Frames = std::vector<std::string>;

// A modal box that, while it is open, lets the test act.
struct ActingDialogs final : Dialogs {
    std::function<void()> while_open;
    void error(const std::string&, const std::string&) override {}
    void info(const std::string&, const std::string&) override {}
    void warning(const std::string&, const std::string&) override { while_open(); }
};

}  // namespace

class ShareTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;
    quint16 port = 0;

    std::unique_ptr<ShareClient> client() {
        auto c = std::make_unique<ShareClient>(port);
        return c->connected() ? std::move(c) : nullptr;
    }
    // Every slot of the server taken.
    std::vector<std::unique_ptr<ShareClient>> full_server() {
        std::vector<std::unique_ptr<ShareClient>> clients;
        for (std::size_t i = 0; i < ShareServer::MAX_CLIENTS; ++i) {
            clients.push_back(client());
            if (!clients.back()) return {};
        }
        const bool all_in = QTest::qWaitFor(
            [&] { return app->share_server->client_count() == ShareServer::MAX_CLIENTS; }, 5000);
        return all_in ? std::move(clients) : decltype(clients){};
    }

private slots:
    void init() {
        console.reset();
        console = ConsoleFixture::settled();
        app = console->app;
        port = free_port();
        app->var_share_port = std::to_string(port);
        app->share_panel->findChild<QCheckBox*>()->setChecked(true);
        QVERIFY(app->share_server->listening());
        console->write_frames_as_queued();
        console->take_frames();
    }
    void cleanup() { console.reset(); }

    void share(RadioLink& link) {
        QTRY_COMPARE(app->var_status.get(), std::string(STATUS_OK));
        app->var_share_port = std::to_string(port);
        app->share_panel->findChild<QCheckBox*>()->setChecked(true);
        QVERIFY(app->share_server->listening());
        QVERIFY(link.worker_running());
    }

    void offUntilTurnedOnAndSaysSoInTheStatusBar() {
        QCOMPARE(app->var_share_status.get(),
                 "Sharing on 127.0.0.1:" + std::to_string(port) + ", 0 programs connected");
        auto one = client();
        QVERIFY(one);
        QTRY_COMPARE(app->var_share_status.get(),
                     "Sharing on 127.0.0.1:" + std::to_string(port) + ", 1 program connected");
        app->share_panel->findChild<QCheckBox*>()->setChecked(false);
        QVERIFY(!app->share_server->listening());
        QCOMPARE(app->var_share_status.get(), std::string());
        QVERIFY(!client());
    }

    void listensOnBothLoopbackAddressesOnly() {
        QTcpSocket v6;
        v6.connectToHost(QHostAddress::LocalHostIPv6, port);
        if (v6.waitForConnected(5000)) QTRY_COMPARE(app->share_server->client_count(), std::size_t{1});
        for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
            if (address.isLoopback()) continue;
            QTcpSocket outside;
            outside.connectToHost(address, port);
            QVERIFY2(!outside.waitForConnected(5000), qPrintable(address.toString()));
        }
    }

    void aPortInUseSaysSoAndTheConsoleGoesOn() {
        QTcpServer squatter;
        QVERIFY(squatter.listen(QHostAddress::LocalHost, 0));
        app->share_panel->findChild<QCheckBox*>()->setChecked(false);
        app->var_share_port = std::to_string(squatter.serverPort());
        app->share_panel->findChild<QCheckBox*>()->setChecked(true);
        QVERIFY(!app->share_server->listening());
        QVERIFY(!app->var_share_on.get());
        QVERIFY(app->var_share_status.get().starts_with("Not sharing: TCP port " +
                                                        std::to_string(squatter.serverPort())));
        QVERIFY(console->dialogs->shown.empty());
    }

    // A program switches the radio off and on through the window's buttons; the status reads 0 meanwhile.
    void aClientsPowerStatusIsTheWindowsPowerOffAndOn() {
        auto c = client();
        QVERIFY(c);
        console->arrive(radio_state([](RigState&) {}));
        QCOMPARE(c->ask("\\get_powerstat"), QByteArray("1\n"));
        QCOMPARE(c->ask("\\set_powerstat 0"), QByteArray("RPRT 0\n"));
        QCOMPARE(console->take_frames(), Frames{"FE FE 94 E0 18 00 FD"});
        QVERIFY(!app->btn_power_off->isEnabled());
        QCOMPARE(c->ask("\\get_powerstat"), QByteArray("0\n"));
        QCOMPARE(c->ask("\\set_powerstat 1"), QByteArray("RPRT 0\n"));
        QCOMPARE(console->take_frames(), Frames{bytes_to_hex(Bytes(150, 0xFE)) + " FE FE 94 E0 18 01 FD"});
        QCOMPARE(app->var_status.get(), std::string("Waking the radio…"));
        // Silent since: off, until it answers.
        console->now += RigMonitorApp::NO_ANSWER_SEC;
        QCOMPARE(c->ask("\\get_powerstat"), QByteArray("0\n"));
        console->arrive(radio_state([](RigState&) {}));
        QCOMPARE(c->ask("\\get_powerstat"), QByteArray("1\n"));
    }

    // What the console does not poll is read when a program asks, then at each slow poll for a minute.
    void whatIsNotPolledIsReadWhileAProgramAsks() {
        auto c = client();
        QVERIFY(c);
        console->take_frames();
        QCOMPARE(c->ask("l SQL"), QByteArray("0.000000\n"));  // not yet read: the plain default
        QCOMPARE(console->take_frames(), Frames{"FE FE 94 E0 14 03 FD"});
        console->arrive(radio_state([](RigState& s) { s.squelch_0_255 = 255; }));
        QCOMPARE(c->ask("l SQL"), QByteArray("1.000000\n"));
        QCOMPARE(c->ask("l AF"), QByteArray("0.000000\n"));  // polled: nothing more
        QCOMPARE(console->take_frames(), Frames{});
        console->now += POLL_SEC_SLOW;
        app->pump_queue();
        QCOMPARE(console->take_frames(), Frames{"FE FE 94 E0 14 03 FD"});
        console->now += RigMonitorApp::ASKED_READ_SEC;
        app->pump_queue();
        QCOMPARE(console->take_frames(), Frames{});
        console->now += POLL_SEC_SLOW;
        app->pump_queue();
        QCOMPARE(console->take_frames(), Frames{});
        // Sets go through a handler with their row, the read behind them.
        QCOMPARE(c->ask("L SQL 0.5"), QByteArray("RPRT 0\n"));
        QCOMPARE(c->ask("U VOX 1"), QByteArray("RPRT 0\n"));
        QCOMPARE(c->ask("L VOXDELAY 5"), QByteArray("RPRT 0\n"));
        QCOMPARE(c->ask("\\set_clock 2027-01-03T04:05+0130"), QByteArray("RPRT 0\n"));
        QCOMPARE(
            console->take_frames(),
            (Frames{"FE FE 94 E0 14 03 01 27 FD", "FE FE 94 E0 14 03 FD", "FE FE 94 E0 16 46 01 FD",
                    "FE FE 94 E0 16 46 FD", "FE FE 94 E0 1A 05 01 59 05 FD", "FE FE 94 E0 1A 05 01 59 FD",
                    "FE FE 94 E0 1A 05 00 94 20 27 01 03 FD", "FE FE 94 E0 1A 05 00 94 FD",
                    "FE FE 94 E0 1A 05 00 95 04 05 FD", "FE FE 94 E0 1A 05 00 95 FD",
                    "FE FE 94 E0 1A 05 00 96 01 30 00 FD", "FE FE 94 E0 1A 05 00 96 FD"}));
        const auto rows = console->log_rows();
        QCOMPARE(std::vector(rows.end() - 4, rows.end()),
                 (Frames{"SQL_LEVEL,50", "VOX,ON", "VOX_DELAY,5", "CLOCK,2027-01-03 04:05 +01:30"}));
        QCOMPARE(c->ask("l SQL u VOX l VOXDELAY", 3), QByteArray("0.498039\n1\n5\n"));
    }

    void aClientsSetIsTheWindowsFrameAndRowAndReadsBack() {
        auto c = client();
        QVERIFY(c);
        QCOMPARE(c->ask("F 7074000.000000"), QByteArray("RPRT 0\n"));
        QCOMPARE(console->take_frames(), Frames{"FE FE 94 E0 05 00 40 07 07 00 FD"});
        QCOMPARE(console->log_rows().back(), "SET_FREQ,7074000");
        QCOMPARE(c->ask("f"), QByteArray("7074000\n"));
        QCOMPARE(c->ask("M PKTUSB 3000"), QByteArray("RPRT 0\n"));
        QCOMPARE(console->take_frames(),
                 (Frames{"FE FE 94 E0 06 01 01 FD", "FE FE 94 E0 1A 06 01 01 FD", "FE FE 94 E0 1A 06 FD"}));
        QCOMPARE(console->log_rows().back(), "SET_MODE,USB-D FIL1");
        QCOMPARE(c->ask("F -1"), QByteArray("RPRT -1\n"));
        QCOMPARE(c->ask("m", 2), QByteArray("PKTUSB\n3000\n"));
        QCOMPARE(c->ask("X USB 0"), QByteArray("RPRT 0\n"));
        QCOMPARE(console->take_frames(), Frames{"FE FE 94 E0 26 01 01 00 02 FD"});
        QCOMPARE(console->log_rows().back(), "TX_MODE,USB FIL2");
        QCOMPARE(c->ask("x", 2), QByteArray("USB\n2400\n"));
        QCOMPARE(c->ask("G CPY"), QByteArray("RPRT 0\n"));
        QCOMPARE(c->ask("G XCHG"), QByteArray("RPRT 0\n"));
        QCOMPARE(console->take_frames(), (Frames{"FE FE 94 E0 07 A0 FD", "FE FE 94 E0 07 B0 FD"}));
        QVERIFY(console->take_frames().empty());
        QVERIFY(console->dialogs->shown.empty());
    }

    // A program that sends the same set again and again (a tracker's steady step) writes a row a second.
    void aProgramsSameSetWithinASecondWritesOneRow() {
        auto c = client();
        QVERIFY(c);
        const auto rows = console->log_rows().size();
        for (int i = 0; i < 3; ++i) QCOMPARE(c->ask("F 7074000"), QByteArray("RPRT 0\n"));
        console->now += 1.0;
        QCOMPARE(c->ask("F 7074000"), QByteArray("RPRT 0\n"));
        QCOMPARE(console->log_rows().size(), rows + 2);
        QCOMPARE(console->take_frames().size(), std::size_t{4});  // every one reaches the radio
    }

    // The receiver through sharing: the window's handlers, frames and rows; refusals are answer codes.
    void aClientsReceiverSetsAreTheWindowsOwn() {
        auto c = client();
        QVERIFY(c);
        struct Case {
            QByteArray set, read, read_back;
            Frames frames;
            std::string row;
        };
        const Case cases[] = {
            {"U NB 1", "u NB", "1\n", {"FE FE 94 E0 16 22 01 FD", "FE FE 94 E0 16 22 FD"}, "NB,ON"},
            {"L PREAMP 2",
             "l PREAMP",
             "2\n",
             {"FE FE 94 E0 16 02 02 FD", "FE FE 94 E0 16 02 FD"},
             "PREAMP,P.AMP2"},
            {"L NR 0.5",
             "l NR",
             "0.498039\n",
             {"FE FE 94 E0 14 06 01 27 FD", "FE FE 94 E0 14 06 FD"},
             "NR_LEVEL,50"},
            {"Z -120",
             "j",
             "-120\n",
             {"FE FE 94 E0 21 00 20 01 01 FD", "FE FE 94 E0 21 00 FD"},
             "RIT_OFFSET,-120"},
            {"G TUNE", "u TUNER", "2\n", {"FE FE 94 E0 1C 01 02 FD", "FE FE 94 E0 1C 01 FD"}, "TUNE,"},
        };
        for (const auto& k : cases) {
            QCOMPARE(c->ask(k.set), QByteArray("RPRT 0\n"));
            QCOMPARE(console->take_frames(), k.frames);
            QCOMPARE(console->log_rows().back(), k.row);
            QCOMPARE(c->ask(k.read), k.read_back);
        }
        QCOMPARE(c->ask("T 1"), QByteArray("RPRT 0\n"));
        console->take_frames();
        QCOMPARE(c->ask("G TUNE"), QByteArray("RPRT -9\n"));  // never a tune on top of a keying
        QCOMPARE(c->ask("T 0"), QByteArray("RPRT 0\n"));
        console->arrive(radio_state([](RigState& s) { s.refused_polls = std::set<Bytes>{{0x16, 0x41}}; }));
        console->take_frames();
        const auto rows = console->log_rows().size();
        QCOMPARE(c->ask("U ANF 1"), QByteArray("RPRT -9\n"));  // the radio lacks it
        QCOMPARE(console->take_frames(), Frames{});
        QCOMPARE(console->log_rows().size(), rows);
        QVERIFY(console->dialogs->shown.empty());
    }

    // Text after a command the console lacks, or CW text (refused here outside CW), is never read as
    // commands: one answer per line, no keying, no tuning, the connection kept.
    void anUnknownCommandsArgumentsNeitherKeyNorTuneNorClose() {
        auto c = client();
        QVERIFY(c);
        for (const auto& [line, answer] :
             std::vector<std::pair<QByteArray, QByteArray>>{{"b T 1", "RPRT -9\n"},
                                                            {"bF 7000000", "RPRT -9\n"},
                                                            {"bCQ CQ DE W1AW K", "RPRT -9\n"},
                                                            {"\\send_morse CQ", "RPRT -9\n"},
                                                            {"w FE FE 94 E0 1C 00 01 FD", "RPRT -4\n"},
                                                            {"\\send_cmd 1C0001", "RPRT -4\n"},
                                                            {"p BEEP", "RPRT -4\n"},
                                                            {"b T 1 q", "RPRT -9\n"}}) {
            QCOMPARE(c->ask(line), answer);
            QCOMPARE(c->ask("t"), QByteArray("0\n"));  // the next answer is the next line's
            QCOMPARE(console->take_frames(), Frames{});
        }
        QCOMPARE(c->socket().state(), QAbstractSocket::ConnectedState);
        QVERIFY(!app->keeper.keyed());
    }

    // The port goes while a program keys: the sets waiting for it are answered at once and nothing meant
    // for that radio reaches the one chosen next.
    void aLinkThatGoesAnswersTheWaitingAndLeavesNothingForTheNextRadio() {
        auto first = InProcessRadio::create({.drift = false});
        auto next = InProcessRadio::create({.drift = false});
        auto plugged = std::make_shared<std::shared_ptr<InProcessRadio>>(first);
        console.reset();
        console = std::make_unique<ConsoleFixture>(
            [plugged](const std::string& name) { return (*plugged)->opener()(name); });
        app = console->app;
        share(app->link);
        auto keyer = client();
        auto tuner = client();
        QVERIFY(keyer && tuner);
        QCOMPARE(keyer->ask("T 1"), QByteArray("RPRT 0\n"));
        first->stop_reading();
        const auto before = app->link.cmd_q().last_ticket();
        tuner->socket().write("F 7100000\n");
        keyer->socket().write("T 0\n");
        QTRY_COMPARE(app->link.cmd_q().last_ticket(), before + 2);  // both queued, neither written
        first->unplug();
        QTRY_VERIFY(tuner->socket().canReadLine() && keyer->socket().canReadLine());
        QCOMPARE(tuner->socket().readLine(), QByteArray("RPRT -5\n"));
        QCOMPARE(keyer->socket().readLine(), QByteArray("RPRT -5\n"));
        QTRY_VERIFY(app->var_status.get().starts_with("ERROR: "));
        QVERIFY(app->var_status.get().ends_with(TX_OFF_LOST_SUFFIX));
        QVERIFY(!app->keeper.keyed());                               // the program's keying is over
        QCOMPARE(tuner->ask("F 7074000"), QByteArray("RPRT -5\n"));  // no link: at once
        QCOMPARE(keyer->socket().state(), QAbstractSocket::ConnectedState);

        *plugged = next;
        app->restart_worker("COM3");
        QTRY_VERIFY(std::ranges::count(next->events(), "read") >= 2);  // polls written after the restart
        const auto events = next->events();
        QCOMPARE(std::ranges::count(events, std::string("write ") + TX_ON), 0);
        QCOMPARE(std::ranges::count_if(
                     events, [](const std::string& e) { return e.starts_with("write FE FE 94 E0 05"); }),
                 0);
        QCOMPARE(tuner->ask("F 7074000"), QByteArray("RPRT 0\n"));
        QVERIFY(std::ranges::count(next->events(), "write FE FE 94 E0 05 00 40 07 07 00 FD") == 1);
    }

    void spaceBarAndClientKeepTransmitUntilBothLetGo() {
        auto c = client();
        QVERIFY(c);
        QCOMPARE(c->ask("T 1"), QByteArray("RPRT 0\n"));
        app->on_space_down();
        app->on_space_up();  // the client still holds it
        QCOMPARE(std::ranges::count(console->take_frames(), TX_OFF), 0);
        QCOMPARE(c->ask("T 0"), QByteArray("RPRT 0\n"));
        QCOMPARE(console->take_frames(), Frames{TX_OFF});

        app->on_space_down();
        QCOMPARE(c->ask("T 3"), QByteArray("RPRT 0\n"));
        QCOMPARE(c->ask("T 0"), QByteArray("RPRT 0\n"));  // the space bar still holds it
        QCOMPARE(std::ranges::count(console->take_frames(), TX_OFF), 0);
        app->on_space_up();
        QCOMPARE(console->take_frames(), Frames{TX_OFF});
    }

    void aClientThatDropsWhileKeyedUnkeys() {
        auto c = client();
        QVERIFY(c);
        QCOMPARE(c->ask("T 1"), QByteArray("RPRT 0\n"));
        QCOMPARE(console->take_frames(), Frames{TX_ON});
        c->socket().abort();
        Frames sent;
        const auto taken = [&] {
            std::ranges::copy(console->take_frames(), std::back_inserter(sent));
            return sent;
        };
        QTRY_COMPARE(taken(), Frames{TX_OFF});
    }

    void theTimeoutEndsAClientsKeying() {
        auto c = client();
        QVERIFY(c);
        QCOMPARE(c->ask("T 1"), QByteArray("RPRT 0\n"));
        console->now += 120;
        app->pump_queue();
        QCOMPARE(console->take_frames(), (Frames{TX_ON, TX_OFF}));
        QCOMPARE(console->dialogs->shown.size(), std::size_t{1});
        QCOMPARE(c->ask("T 0"), QByteArray("RPRT 0\n"));
        QCOMPARE(console->take_frames(), Frames{TX_OFF});  // every T 0 that nobody here contradicts
    }

    void whileTheTimeoutBoxIsOpenAClientCannotKey() {
        auto c = client();
        QVERIFY(c);
        auto box = std::make_shared<ActingDialogs>();
        QByteArray answer;
        box->while_open = [&] { answer = c->ask("T 1"); };
        app->seams.dialogs = box;
        QCOMPARE(c->ask("T 1"), QByteArray("RPRT 0\n"));
        console->now += 120;
        app->pump_queue();
        QCOMPARE(answer, QByteArray("RPRT -9\n"));
        QCOMPARE(console->take_frames(), (Frames{TX_ON, TX_OFF}));
        QVERIFY(!app->keeper.keyed());
    }

    // Like the reference daemon: a set is answered once its frame is on the wire, and the client's next
    // line waits in its socket meanwhile, so a flood queues nothing in the console.
    void aClientsNextCommandWaitsUntilItsSetIsOnTheWire() {
        console->write_frames_as_queued(false);
        auto c = client();
        QVERIFY(c);
        QByteArray flood;
        for (int i = 0; i < 2000; ++i) flood += "F 7074000\nF 7075000 f\n";
        c->socket().write(flood);
        QTRY_COMPARE(app->link.cmd_q().size(), std::size_t{1});
        // Another client answered: the server has read whatever had come from the first one.
        auto probe = client();
        QVERIFY(probe);
        QCOMPARE(probe->ask("t"), QByteArray("0\n"));
        QCOMPARE(app->link.cmd_q().size(), std::size_t{1});
        QVERIFY(!c->socket().canReadLine());
        const Frames first = console->take_frames();
        QCOMPARE(first, Frames{"FE FE 94 E0 05 00 40 07 07 00 FD"});
        QTRY_VERIFY(c->socket().canReadLine());
        QCOMPARE(c->socket().readLine(), QByteArray("RPRT 0\n"));
        QTRY_COMPARE(app->link.cmd_q().size(), std::size_t{1});  // the next line's set
        QVERIFY(!c->socket().canReadLine());
        console->take_frames();
        QTRY_COMPARE(app->link.cmd_q().size(), std::size_t{1});            // the one after that
        QCOMPARE(c->socket().readAll(), QByteArray("RPRT 0\n7075000\n"));  // the set, then the read of it

        // Another client's T 0 goes first of all; its own answer waits for it alone.
        auto other = client();
        QVERIFY(other);
        QCOMPARE(other->ask("T 1").isEmpty(), false);
        QCOMPARE(console->take_frames().front(), TX_ON);
        other->socket().write("T 0\n");
        QTRY_COMPARE(app->link.cmd_q().size(), std::size_t{2});
        QCOMPARE(console->take_frames().front(), TX_OFF);
        QTRY_VERIFY(other->socket().canReadLine());
        QCOMPARE(other->socket().readLine(), QByteArray("RPRT 0\n"));
    }

    void tZeroUnkeysARadioKeyedElsewhereAndLeavesTheConsolesKeyings() {
        auto c = client();
        QVERIFY(c);
        console->arrive(radio_state([](RigState& s) { s.tx = true; }));  // keyed at its own microphone
        QCOMPARE(c->ask("t"), QByteArray("1\n"));
        QCOMPARE(c->ask("T 0"), QByteArray("RPRT 0\n"));
        QCOMPARE(console->take_frames(), Frames{TX_OFF});
        QCOMPARE(c->ask("t"), QByteArray("0\n"));

        app->on_space_down();
        console->take_frames();
        QCOMPARE(c->ask("T 0"), QByteArray("RPRT 0\n"));
        QVERIFY(console->take_frames().empty());  // the space bar holds it
        QCOMPARE(c->ask("t"), QByteArray("1\n"));
    }

    // The box holds the window's tick; the programs go on reading what the radio reports.
    void whileTheTimeoutBoxIsOpenClientsReadLiveValues() {
        auto c = client();
        QVERIFY(c);
        QCOMPARE(c->ask("T 1"), QByteArray("RPRT 0\n"));
        console->arrive(radio_state([](RigState& s) { s.tx = true, s.vfo_sel_hz = 14074000; }));
        QByteArray reads;
        console->dialogs->while_open = [&] {
            app->link.state_q().put(radio_state([](RigState& s) { s.tx = false; }));
            reads += c->ask("t");
            reads += c->ask("F 7074000");
            console->now += 2;  // past the read-back of the client's own set
            app->link.state_q().put(radio_state([](RigState& s) { s.vfo_sel_hz = 7074000; }));
            reads += c->ask("f");
        };
        console->now += 120;
        app->pump_queue();
        QCOMPARE(reads, QByteArray("0\nRPRT 0\n7074000\n"));
    }

    void aFullServerGivesTheSlotOfAClientSilentForAMinuteToANewcomer() {
        auto clients = full_server();
        QVERIFY(!clients.empty());
        console->now += 30;
        for (std::size_t i = 1; i < clients.size(); ++i) QCOMPARE(clients[i]->ask("t"), QByteArray("0\n"));
        console->now += ShareServer::IDLE_SLOT_SEC - 30;  // the first has said nothing for a minute

        ShareClient newcomer(port);
        QVERIFY(newcomer.connected());
        QCOMPARE(newcomer.ask("t"), QByteArray("0\n"));
        QTRY_VERIFY(clients.front()->socket().state() == QAbstractSocket::UnconnectedState);
        QCOMPARE(app->share_server->client_count(), ShareServer::MAX_CLIENTS);

        ShareClient refused(port);  // the quietest now spoke 30 s ago
        QTRY_VERIFY(refused.socket().state() == QAbstractSocket::UnconnectedState);
        QCOMPARE(clients.back()->ask("t"), QByteArray("0\n"));
    }

    // Sixteen programs that send only empty lines, as keep-alives, still give their slots to newcomers.
    void emptyLinesDoNotKeepASlot() {
        auto clients = full_server();
        QVERIFY(!clients.empty());
        console->now += ShareServer::IDLE_SLOT_SEC;
        for (auto& c : clients) c->socket().write("\n \r\n");
        QCOMPARE(clients.back()->ask("t"), QByteArray("0\n"));  // the lines before it have been read
        ShareClient newcomer(port);
        QVERIFY(newcomer.connected());
        QCOMPARE(newcomer.ask("t"), QByteArray("0\n"));
        QTRY_VERIFY(std::ranges::count_if(clients, [](const auto& c) {
                        return c->socket().state() == QAbstractSocket::UnconnectedState;
                    }) == 1);
    }

    // A script's way: send, end its side, then read every answer (printf 'f\n' | socat - TCP:...).
    void aClientThatHalfClosesGetsEveryAnswerThenTheConnectionCloses() {
        auto c = client();
        QVERIFY(c);
        c->socket().write("f\nF 7074000\nt\n");
        QVERIFY(c->socket().waitForBytesWritten(5000));
        QCOMPARE(::shutdown(static_cast<int>(c->socket().socketDescriptor()), SHUT_WR), 0);
        QTRY_COMPARE(c->socket().state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(c->socket().readAll(), QByteArray("0\nRPRT 0\n0\n"));
        QCOMPARE(console->log_rows().back(), "SET_FREQ,7074000");
    }

    void linesEndAtCrOrLfAndTheLimitCountsNoLineEnd() {
        auto c = client();
        QVERIFY(c);
        c->socket().write("f\rt\r\n" + QByteArray(ShareServer::MAX_LINE_BYTES - 1, ' ') + "t\r\n");
        c->socket().write("t\n");  // its answer comes behind anything the lines before gave
        QTRY_VERIFY(c->socket().bytesAvailable() >= 8);
        QCOMPARE(c->socket().readAll(), QByteArray("0\n0\n0\n0\n"));
        QCOMPARE(c->socket().state(), QAbstractSocket::ConnectedState);
    }

    void limitsCloseOnlyTheClientThatPassesThem() {
        auto clients = full_server();
        QVERIFY(!clients.empty());
        ShareClient extra(port);
        QTRY_VERIFY(extra.socket().state() == QAbstractSocket::UnconnectedState);

        clients.front()->socket().write(QByteArray(ShareServer::MAX_LINE_BYTES + 1, 'f'));
        QTRY_VERIFY(clients.front()->socket().state() == QAbstractSocket::UnconnectedState);
        QCOMPARE(clients.back()->ask("t"), QByteArray("0\n"));
    }

    // One line whose answers are more than may wait unsent: they stream as the client reads them.
    void aLongLineIsAnsweredAsTheClientReads() {
        auto c = client();
        QVERIFY(c);
        c->socket().setReadBufferSize(4096);  // a slow reader: it takes a little at a time
        QByteArray line;
        for (int i = 0; i < 124; ++i) line += "\\dump_state ";
        c->socket().write(line + "t\n");
        QByteArray answers;
        QTRY_VERIFY_WITH_TIMEOUT((answers += c->socket().readAll()).endsWith("done\n0\n"), 30000);
        QVERIFY(answers.size() > ShareServer::MAX_UNSENT_BYTES);
        QCOMPARE(answers.count("\ndone\n"), 124);
        QCOMPARE(c->ask("t"), QByteArray("0\n"));
    }

    void aClientThatStopsReadingIsDropped() {
        auto slow = client();
        QVERIFY(slow);
        QTRY_COMPARE(app->share_server->client_count(), std::size_t{1});
        slow->socket().setReadBufferSize(4096);  // it takes in no more than this
        QByteArray requests;
        for (int i = 0; i < 20000; ++i) requests += "\\dump_state\n";
        slow->socket().write(requests);
        QTRY_VERIFY_WITH_TIMEOUT(app->share_server->client_count() == 0, 30000);
        auto other = client();
        QVERIFY(other);
        QCOMPARE(other->ask("t"), QByteArray("0\n"));
    }
};

QTEST_MAIN(ShareTest)
#include "share_test.moc"
