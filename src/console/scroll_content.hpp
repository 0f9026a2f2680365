#pragma once

#include <QObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

// The window's content: a vertically scrolling area (the canvas) holding two columns of panels.
struct ScrollContent {
    QWidget* main_container;
    QScrollArea* main_canvas;
    QScrollBar* main_scroll;
    QWidget* outer;
    QWidget* left_column;
    QWidget* right_column;
};

ScrollContent build_scroll_content(QWidget* parent);

// Units a wheel delta scrolls: -delta / 120, truncated toward zero.
int wheel_units(int delta);

// Wheel events anywhere over the content scroll it and go no further, so a spin box or combo box
// under the pointer never changes its value; wheel events elsewhere pass untouched.
class WheelScroller : public QObject {
public:
    explicit WheelScroller(QScrollArea* canvas) : QObject(canvas), canvas_(canvas) {}
    void install();
    void remove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* canvas_;
};
