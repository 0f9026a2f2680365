// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/scope/scope_grip.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "console/scope/scope_style.hpp"

ScopeGrip::ScopeGrip(QWidget* parent) : QWidget(parent) {
    setAccessibleName(SCOPE_GRIP_NAME);
    setFixedHeight(SCOPE_GRIP_HEIGHT);
    setCursor(Qt::SizeVerCursor);
    setFocusPolicy(Qt::NoFocus);
}

void ScopeGrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_at_ = event->globalPosition().y();
    if (on_drag_start) on_drag_start();
}

void ScopeGrip::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) == 0 || !on_drag) return QWidget::mouseMoveEvent(event);
    on_drag(static_cast<int>(std::lround(event->globalPosition().y() - pressed_at_)));
}

void ScopeGrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    const int middle = width() / 2;
    for (const int dy : {-2, 0, 2})
        painter.drawLine(middle - 15, height() / 2 + dy, middle + 15, height() / 2 + dy);
}
