// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

// The window's content: a scrolling area (the canvas) holding two columns of panels, and above them
// what runs across both.
struct ScrollContent {
    QWidget* main_container;
    QScrollArea* main_canvas;
    QScrollBar* main_scroll;
    QWidget* outer;
    QVBoxLayout* across;
    QWidget* left_column;
    QWidget* right_column;
};

ScrollContent build_scroll_content(QWidget* parent);

// Whole scroll units from wheel deltas, down positive. A notch (120) is `units_per_notch` units; a part
// of a notch is kept until the rest arrives, so touchpads and fine wheels scroll too. Turning back
// drops what was kept.
class WheelSteps {
public:
    static constexpr int NOTCH = 120;
    explicit WheelSteps(int units_per_notch) : units_per_notch_(units_per_notch) {}
    int take(int delta);

private:
    int units_per_notch_;
    int pending_ = 0;  // in 1/NOTCH of a unit
};

// Units an X11 wheel notch scrolls, as its buttons 4 and 5 do; one elsewhere.
int units_per_notch();

// Wheel events over the content scroll it. A spin box or combo box under the pointer never changes its
// value: the event stops there. Any other widget gets the event first; what it leaves reaches the
// content, which takes it. The memory list scrolls its rows as well as the content.
class WheelScroller : public QObject {
public:
    explicit WheelScroller(QScrollArea* canvas)
        : QObject(canvas), canvas_(canvas), steps_(units_per_notch()) {}
    void install();
    void remove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scroll(QWheelEvent* event);

    QScrollArea* canvas_;
    WheelSteps steps_;
};
