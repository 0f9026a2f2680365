#include "console/scroll_content.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "console/style.hpp"

namespace {
QWidget* column(QWidget* outer) {
    auto* frame = new QWidget(outer);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(PANEL_GAP);
    return frame;
}
}  // namespace

ScrollContent build_scroll_content(QWidget* parent) {
    ScrollContent c{};
    c.main_container = new QWidget(parent);
    auto* container_layout = new QGridLayout(c.main_container);
    container_layout->setContentsMargins(0, 0, 0, 0);

    c.main_canvas = new QScrollArea(c.main_container);
    c.main_canvas->setFrameShape(QFrame::NoFrame);
    c.main_canvas->setFocusPolicy(Qt::NoFocus);  // a click on the bare content is no focus loss
    c.main_canvas->setWidgetResizable(true);     // the content always takes the canvas's width
    c.main_canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.main_canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c.main_scroll = c.main_canvas->verticalScrollBar();
    c.main_scroll->setStyleSheet(MAIN_SCROLL_STYLE);
    c.main_scroll->setSingleStep(SCROLL_UNIT_PX);
    container_layout->addWidget(c.main_canvas, 0, 0);

    c.outer = new QWidget;
    auto* outer_layout = new QHBoxLayout(c.outer);
    outer_layout->setContentsMargins(CONTENT_MARGIN, CONTENT_MARGIN, CONTENT_MARGIN, CONTENT_MARGIN);
    outer_layout->setSpacing(COLUMN_GAP);
    // Both columns expand with no stretch factor, so each gets an equal share of extra width.
    c.left_column = column(c.outer);
    c.right_column = column(c.outer);
    outer_layout->addWidget(c.left_column);
    outer_layout->addWidget(c.right_column);
    c.main_canvas->setWidget(c.outer);
    return c;
}

int wheel_units(int delta) { return -delta / 120; }

void WheelScroller::install() { qApp->installEventFilter(this); }

void WheelScroller::remove() { qApp->removeEventFilter(this); }

bool WheelScroller::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !(widget == canvas_ || canvas_->isAncestorOf(widget))) return false;
    const int units = wheel_units(static_cast<QWheelEvent*>(event)->angleDelta().y());
    QScrollBar* bar = canvas_->verticalScrollBar();
    bar->setValue(bar->value() + units * bar->singleStep());
    // A list without a scroll bar (the memories) scrolls its rows as well; every other widget keeps its
    // value.
    return !qobject_cast<QAbstractItemView*>(widget->parentWidget());
}
