// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>

// Input from the X server, as an operator gives it: xdotool sends it through XTEST.

inline bool run(const QString& program, const QStringList& args) {
    return QProcess::execute(program, args) == 0;
}

// The X server takes the move and the button in order, so the click lands where the pointer went.
inline void x_click(QPoint at, int button = 1) {
    QVERIFY(run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click",
                            QString::number(button)}));
}
