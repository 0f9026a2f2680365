// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/scope/scope_view.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "console/scope/scope_style.hpp"
#include "console/style.hpp"

ScopeView::ScopeView(const char* accessible_name, QWidget* parent) : QWidget(parent) {
    setAccessibleName(accessible_name);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted: nothing to clear first
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);  // the pointer's frequency shows without a button held
}

void ScopeView::set_markers(const ScopeMarkers& markers) {
    if (markers == markers_) return;
    markers_ = markers;
    update();
}

void ScopeView::set_stale(bool stale) {
    if (stale == stale_) return;
    stale_ = stale;
    update();
}

void ScopeView::set_axis(const SweepAxis& axis) { axis_ = axis; }

void ScopeView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !on_click || width() <= 0)
        return QWidget::mousePressEvent(event);
    // The middle of the pixel clicked.
    on_click((event->position().x() + 0.5) / width());
}

void ScopeView::mouseMoveEvent(QMouseEvent* event) {
    if (on_hover && width() > 0) on_hover((event->position().x() + 0.5) / width());
    QWidget::mouseMoveEvent(event);
}

void ScopeView::leaveEvent(QEvent* event) {
    if (on_hover) on_hover(std::nullopt);
    QWidget::leaveEvent(event);
}

void ScopeView::wheelEvent(QWheelEvent* event) {
    if (!on_wheel) return QWidget::wheelEvent(event);
    // WheelSteps counts down as positive.
    if (const int notches = -notches_.take(event->angleDelta().y())) on_wheel(notches);
    event->accept();
}

double ScopeView::x_of(double hz) const {
    return (hz - static_cast<double>(axis_->low_hz)) / static_cast<double>(axis_->high_hz - axis_->low_hz) *
           width();
}

void ScopeView::draw_markers(QPainter& painter, bool with_pass_band) const {
    if (!axis_) return;
    if (with_pass_band && markers_.pass_band) {
        const double left = x_of(static_cast<double>(markers_.pass_band->first));
        const double right = x_of(static_cast<double>(markers_.pass_band->second));
        painter.fillRect(QRectF(left, 0, std::max(1.0, right - left), height()), QColor(PASS_BAND_SHADE));
    }
    const auto line = [&](std::optional<std::int64_t> hz, const char* colour, Qt::PenStyle style) {
        if (!hz) return;
        painter.setPen(QPen(QColor(colour), 1, style));
        const double x = x_of(static_cast<double>(*hz));
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    };
    line(markers_.other_hz, OTHER_VFO_MARK, Qt::DashLine);
    line(markers_.selected_hz, SELECTED_VFO_MARK, Qt::SolidLine);
}

void ScopeView::draw_notice(QPainter& painter, const char* text, bool veil) const {
    if (veil) painter.fillRect(rect(), QColor(STALE_VEIL));
    if (!text) return;
    painter.setPen(QColor(SCOPE_LABEL));
    painter.setFont(ui_font(10, true));
    painter.drawText(rect(), Qt::AlignCenter, QString::fromUtf8(text));
}
