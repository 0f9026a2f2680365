// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/panels/com_port_picker.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QSerialPortInfo>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>

#include "bandplan/text_input.hpp"
#include "console/names.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/widgets.hpp"
#include "store/event_log.hpp"

namespace {
constexpr int DROPDOWN_MIN_WIDTH = 90;
constexpr int DROPDOWN_MAX_HEIGHT = 200;
constexpr int DROPDOWN_ROW_HEIGHT = 22;

void add_com_entries(const std::filesystem::path& dir, std::set<std::string>& names) {
    static const std::regex com_name("COM[0-9]+", std::regex::icase);
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, com_name)) names.insert(ascii_upper(name));
    }
}

QString port_colour(const std::set<std::string>& present, const std::string& port) {
    return present.contains(upper_trimmed(port)) ? PORT_PRESENT_FG : PORT_ABSENT_FG;
}
}  // namespace

std::vector<std::string> get_available_com_ports() {
    std::set<std::string> names;
    try {
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
            names.insert(ascii_upper(info.portName().toStdString()));
        }
        add_com_entries(std::filesystem::current_path(), names);
#ifndef _WIN32
        add_com_entries("/dev", names);
#endif
    } catch (const std::exception&) {
        return {};
    }
    return {names.begin(), names.end()};
}

void RigMonitorApp::build_com_port_picker() {
    com_port_frame = new QWidget(live_panel);
    auto* row = new QHBoxLayout(com_port_frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    com_port_value = new QLabel(com_port_frame);
    com_port_value->setFont(ui_font(9));
    set_width_chars(com_port_value, 6);
    var_com_port.bind(com_port_value);
    var_com_port.describe(com_port_value, COM_PORT_VALUE_NAME);
    com_port_button = make_button(COM_PORT_BUTTON_TEXT, com_port_frame);
    var_com_port.describe(com_port_button, COM_PORT_CAPTION);
    fix_width_chars(com_port_button, 2);
    connect(com_port_button, &QPushButton::clicked, this, [this] { toggle_com_port_dropdown(); });
    row->addWidget(com_port_value);
    row->addWidget(com_port_button);
    com_port_caption->setBuddy(com_port_button);
    com_port_slot->addWidget(com_port_frame);
    refresh_com_port_colors();
}

void RigMonitorApp::refresh_com_port_colors() {
    const auto ports = get_available_com_ports();
    available_com_ports = {ports.begin(), ports.end()};
    com_port_value->setStyleSheet(QString("QLabel { background: white; color: %1; border: 1px inset gray; "
                                          "padding: 0 4px; }")
                                      .arg(port_colour(available_com_ports, var_com_port.get())));
}

void RigMonitorApp::toggle_com_port_dropdown() {
    if (com_port_dropdown) {
        close_com_port_dropdown();
    } else {
        open_com_port_dropdown();
    }
}

void RigMonitorApp::open_com_port_dropdown() {
    refresh_com_port_colors();
    close_com_port_dropdown();
    // A borderless window over the main one; while it is open the rest of the window takes no input.
    com_port_dropdown = new QWidget(root, Qt::Tool | Qt::FramelessWindowHint);
    com_port_dropdown->setWindowModality(Qt::ApplicationModal);
    com_port_dropdown->setAttribute(Qt::WA_DeleteOnClose);
    const QPoint corner = com_port_frame->mapToGlobal(QPoint(0, 0));
    com_port_dropdown->setGeometry(
        corner.x(), corner.y() + com_port_frame->height(),
        std::max(DROPDOWN_MIN_WIDTH, com_port_frame->width()),
        std::min(DROPDOWN_MAX_HEIGHT, DROPDOWN_ROW_HEIGHT * int(std::size(COM_PORT_CHOICES))));
    auto* layout = new QGridLayout(com_port_dropdown);
    layout->setContentsMargins(0, 0, 0, 0);
    com_port_listbox = new QListWidget(com_port_dropdown);
    com_port_listbox->setAccessibleName(COM_PORT_VALUE_NAME);
    layout->addWidget(com_port_listbox);
    const std::string current = upper_trimmed(var_com_port.get());
    for (const auto choice : COM_PORT_CHOICES) {
        const std::string port(choice);
        auto* item = new QListWidgetItem(QString::fromStdString(port), com_port_listbox);
        item->setForeground(QColor(port_colour(available_com_ports, port)));
        if (port == current) {
            com_port_listbox->setCurrentItem(item);
            com_port_listbox->scrollToItem(item);
        }
    }
    connect(com_port_listbox, &QListWidget::itemSelectionChanged, this,
            [this] { run_handler([this] { on_com_port_list_select(); }); });
    connect(com_port_listbox, &QListWidget::itemClicked, this,
            [this] { run_handler([this] { on_com_port_list_select(); }); });
    com_port_dropdown->show();
    com_port_dropdown->raise();
    com_port_dropdown->activateWindow();
    com_port_listbox->setFocus();
    QTimer::singleShot(1, this, [this] {
        if (com_port_listbox) com_port_listbox->setFocus();
    });
}

void RigMonitorApp::close_com_port_dropdown() {
    if (com_port_dropdown) com_port_dropdown->close();  // deleted on close, after its signals return
    com_port_dropdown = nullptr;
    com_port_listbox = nullptr;
}

void RigMonitorApp::on_com_port_list_select() {
    if (!com_port_listbox) return;
    const auto selected = com_port_listbox->selectedItems();
    if (selected.isEmpty()) return;
    var_com_port = upper_trimmed(selected.front()->text().toStdString());
    close_com_port_dropdown();
    on_com_port_selected();
}

void RigMonitorApp::on_com_port_selected() {
    const std::string port = upper_trimmed(var_com_port.get());
    // The radio that was keyed hears TX OFF before its link goes.
    restart_worker(port, stop_every_keying(StopReason::PortChange));
    log_event("COM_PORT", port);
    refresh_com_port_colors();
}
