// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/scroll_content.hpp"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

#include "console/columns_layout.hpp"
#include "console/style.hpp"

namespace {
QWidget* column(QWidget* outer) {
    auto* frame = new QWidget(outer);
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
    // The content takes the canvas's width, and scrolls sideways where the columns need more.
    c.main_canvas->setWidgetResizable(true);
    c.main_canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    c.main_canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c.main_scroll = c.main_canvas->verticalScrollBar();
    c.main_scroll->setStyleSheet(MAIN_SCROLL_STYLE);
    c.main_scroll->setSingleStep(SCROLL_UNIT_PX);
    container_layout->addWidget(c.main_canvas, 0, 0);

    c.outer = new QWidget;
    auto* rows = new QVBoxLayout(c.outer);
    rows->setContentsMargins(CONTENT_MARGIN, CONTENT_MARGIN, CONTENT_MARGIN, CONTENT_MARGIN);
    rows->setSpacing(PANEL_GAP);
    // A layout without a shown widget takes no room and no spacing.
    c.across = new QVBoxLayout;
    c.across->setContentsMargins(0, 0, 0, 0);
    c.across->setSpacing(PANEL_GAP);
    rows->addLayout(c.across);
    auto* columns = new QWidget(c.outer);
    auto* columns_layout = new ColumnsLayout(columns);
    columns_layout->setContentsMargins(0, 0, 0, 0);
    columns_layout->setSpacing(COLUMN_GAP);
    c.left_column = column(columns);
    c.right_column = column(columns);
    columns_layout->addWidget(c.left_column);
    columns_layout->addWidget(c.right_column);
    rows->addWidget(columns, 1);
    c.main_canvas->setWidget(c.outer);
    return c;
}

int WheelSteps::take(int delta) {
    const int scaled = -delta * units_per_notch_;
    if ((pending_ < 0 && scaled > 0) || (pending_ > 0 && scaled < 0)) pending_ = 0;
    pending_ += scaled;
    const int units = pending_ / NOTCH;
    pending_ -= units * NOTCH;
    return units;
}

int units_per_notch() { return QGuiApplication::platformName() == "xcb" ? 3 : 1; }

void WheelScroller::install() { qApp->installEventFilter(this); }

void WheelScroller::remove() { qApp->removeEventFilter(this); }

void WheelScroller::scroll(QWheelEvent* event) {
    QScrollBar* bar = canvas_->verticalScrollBar();
    bar->setValue(bar->value() + steps_.take(event->angleDelta().y()) * bar->singleStep());
}

bool WheelScroller::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !(widget == canvas_ || canvas_->isAncestorOf(widget))) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    // An event a widget leaves goes on to its parent, so each one is counted at one place only.
    for (QWidget* holder = widget; holder != canvas_; holder = holder->parentWidget()) {
        if (qobject_cast<QAbstractSpinBox*>(holder) || qobject_cast<QComboBox*>(holder)) {
            scroll(wheel);
            return true;
        }
    }
    if (qobject_cast<QAbstractItemView*>(widget->parentWidget())) {
        scroll(wheel);
        return false;  // the list's rows scroll too
    }
    if (qobject_cast<QAbstractItemView*>(widget)) return true;  // left by its rows: counted there
    if (widget == canvas_->widget() || widget == canvas_->viewport() || widget == canvas_) {
        scroll(wheel);
        return true;
    }
    return false;
}
