// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QMainWindow>

#include "console/platform.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/style.hpp"

int main(int argc, char** argv) {
    set_app_identity();
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");
    QMainWindow root;
    set_window_icon(root, ICON_FILE);
    RigMonitorApp console(&root);
    root.show();
    return QApplication::exec();
}
