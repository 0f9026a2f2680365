// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>

// The bar under the scope that the operator drags to make it taller or shorter.
class ScopeGrip final : public QWidget {
public:
    explicit ScopeGrip(QWidget* parent);
    // How far the pointer has moved down since the drag began.
    std::function<void(int moved)> on_drag;
    std::function<void()> on_drag_start;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double pressed_at_ = 0;
};
