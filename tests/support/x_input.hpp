// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <chrono>

// Input from the X server, as an operator gives it: xdotool sends it through XTEST.

// Wall-clock seconds, as the simulated radio's frame log counts them: to the microsecond, since a time
// cut to the millisecond reads up to 1 ms early, and a frame logged in that millisecond before it would
// count as one sent after it.
inline double wall_now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

inline bool run(const QString& program, const QStringList& args) {
    return QProcess::execute(program, args) == 0;
}

// The X server takes the move and the button in order, so the click lands where the pointer went.
inline void x_click(QPoint at, int button = 1) {
    QVERIFY(run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click",
                            QString::number(button)}));
}
