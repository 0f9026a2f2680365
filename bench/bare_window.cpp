// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the console's idle cost: a bare Qt Widgets window whose 100 ms timer does nothing,
// run on the same machine and display as the console.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1050, 760);
    window.show();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [] {});
    tick.start(100);
    return QApplication::exec();
}
