// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/scope/spectrum_view.hpp"

#include <QPainter>
#include <cmath>

#include "console/scope/scope_style.hpp"
#include "console/scope/scope_texts.hpp"
#include "console/style.hpp"

namespace {
constexpr int DB_PER_LINE = 10;
constexpr int LABEL_ROOM_PX = 14;  // the least height between two labelled lines
constexpr double PX_PER_FREQUENCY_LABEL = 110;
}  // namespace

SpectrumView::SpectrumView(QWidget* parent) : ScopeView(SPECTRUM_NAME, parent), trace_(SWEEP_POINTS + 2) {}

void SpectrumView::show_sweep(const Sweep& sweep) {
    sweep_ = sweep;
    set_axis(sweep.axis);
    update();
}

void SpectrumView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(SPECTRUM_BG));
    draw_scale(painter);
    if (!sweep_) return draw_notice(painter, stale() ? SCOPE_STALE : SCOPE_WAITING, false);
    draw_markers(painter, true);
    draw_trace(painter);
    if (stale())
        draw_notice(painter, SCOPE_STALE, true);
    else if (sweep_->out_of_range)
        draw_notice(painter, SCOPE_OUT_OF_RANGE, false);
}

void SpectrumView::draw_scale(QPainter& painter) {
    static const std::vector<QString> db_labels = [] {
        std::vector<QString> labels;
        for (int db = 0; db <= AMPLITUDE_TOP * DB_PER_AMPLITUDE_STEP; db += DB_PER_LINE)
            labels.push_back(db_label(-db));
        return labels;
    }();
    painter.setFont(ui_font(SCOPE_LABEL_POINTS));
    const int lines = static_cast<int>(db_labels.size()) - 1;
    const double gap = static_cast<double>(height()) / lines;
    const int label_every = std::max(1, static_cast<int>(std::ceil(LABEL_ROOM_PX / gap)));
    for (int k = 0; k <= lines; ++k) {
        const double y = std::min(k * gap, height() - 1.0);
        painter.setPen(QColor(SCOPE_GRID));
        painter.drawLine(QPointF(0, y), QPointF(width(), y));
        if (k % label_every != 0 || k == lines) continue;
        painter.setPen(QColor(SCOPE_LABEL));
        painter.drawText(QPointF(3, y + LABEL_ROOM_PX - 3), db_labels[static_cast<std::size_t>(k)]);
    }
    if (!sweep_) return;
    if (ticks_axis_ != sweep_->axis || ticks_width_ != width()) {
        ticks_ = frequency_ticks(sweep_->axis, std::max(1.0, width() / PX_PER_FREQUENCY_LABEL));
        ticks_axis_ = sweep_->axis;
        ticks_width_ = width();
    }
    for (const auto& [hz, label] : ticks_) {
        const double x = x_of(static_cast<double>(hz));
        painter.setPen(QColor(SCOPE_GRID));
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
        painter.setPen(QColor(SCOPE_LABEL));
        painter.drawText(QPointF(x + 3, height() - 4), label);
    }
}

void SpectrumView::draw_trace(QPainter& painter) {
    const double step = static_cast<double>(width()) / (SWEEP_POINTS - 1);
    const double scale = static_cast<double>(height()) / AMPLITUDE_TOP;
    for (std::size_t i = 0; i < SWEEP_POINTS; ++i)
        trace_[static_cast<int>(i)] = QPointF(i * step, height() - sweep_->amplitude[i] * scale);
    trace_[static_cast<int>(SWEEP_POINTS)] = QPointF(width(), height());
    trace_[static_cast<int>(SWEEP_POINTS) + 1] = QPointF(0, height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(SPECTRUM_FILL));
    painter.drawPolygon(trace_);
    painter.setPen(QColor(SPECTRUM_TRACE));
    painter.drawPolyline(trace_.constData(), static_cast<int>(SWEEP_POINTS));
}
