// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/panels/share_panel.hpp"

#include <QCheckBox>
#include <QGridLayout>

#include "bandplan/text_input.hpp"
#include "civ/civ_constants.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/share_server.hpp"
#include "console/share_station.hpp"
#include "console/whole_number.hpp"
#include "console/widgets.hpp"

std::optional<std::int64_t> share_port_number(std::string_view text) {
    const auto port = read_whole_number(std::string(text));
    if (!port || *port < 1 || *port > MAX_TCP_PORT) return std::nullopt;
    return port;
}

void RigMonitorApp::build_share_panel() {
    share_server = new ShareServer(
        {[this](const void* client) { return std::make_unique<ConsoleStation>(*this, client); },
         [this](const void* client) { program_gone(client); }, [this] { update_share_status(); },
         seams.clock},
        link.cmd_q(), nullptr);
    auto* grid = new QGridLayout(share_panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* enable = new QCheckBox(SHARE_ENABLE, share_panel);
    focus_by_tab_only(enable);
    var_share_on.bind(enable);
    connect(enable, &QCheckBox::toggled, this, [this] { on_share_toggled(); });
    auto* port = new QLineEdit(share_panel);
    fix_width_chars(port, 7);
    var_share_port.bind(port);
    grid->addLayout(padded(enable, {12, 12, 12, 12}), 0, 0);
    grid->addLayout(padded(make_caption(SHARE_PORT_CAPTION, port, share_panel), {12, 12, 4, 12}), 0, 1);
    grid->addLayout(padded(port, {0, 12, 12, 12}), 0, 2);
    grid->setColumnStretch(3, 1);
}

void RigMonitorApp::on_share_toggled() {
    share_server->stop();
    var_share_status = "";
    if (!var_share_on.get()) return;
    const std::string typed(trim_white_space(var_share_port.get()));
    const auto port = share_port_number(typed);
    const auto error = port ? share_server->start(static_cast<quint16>(*port))
                            : std::optional<std::string>(INVALID_SHARE_PORT);
    if (!error) return update_share_status();
    var_share_on = false;  // the console goes on without sharing
    var_share_status = sharing_failed_text(typed, *error);
}

void RigMonitorApp::update_share_status() {
    if (share_server->listening())
        var_share_status = sharing_text(share_server->port(), share_server->client_count());
}

void RigMonitorApp::ask_radio(std::span<const std::uint8_t> read) {
    const Bytes payload(read.begin(), read.end());
    const bool first = !share_asked_reads.contains(payload);
    share_asked_reads[payload] = seams.clock();
    if (!first) return;
    // The program reads it soon, not a slow poll later; the next round of asked reads one slow poll on.
    queue(build_civ(payload));
    share_asked_read_at = seams.clock();
}

void RigMonitorApp::queue_asked_reads() {
    const double now = seams.clock();
    if (share_asked_reads.empty() || now - share_asked_read_at < POLL_SEC_SLOW) return;
    share_asked_read_at = now;
    std::erase_if(share_asked_reads, [&](const auto& asked) { return now - asked.second > ASKED_READ_SEC; });
    for (const auto& [payload, when] : share_asked_reads) queue(build_civ(payload));
}
