// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/scope/spectrum_view.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "console/scope/scope_style.hpp"
#include "console/scope/scope_texts.hpp"
#include "console/style.hpp"

namespace {
constexpr double PX_PER_FREQUENCY_LABEL = 110;
constexpr int TICK_PX = 4;

QRgb* row(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }
}  // namespace

SpectrumView::SpectrumView(QWidget* parent) : ScopeView(SPECTRUM_NAME, parent) {}

void SpectrumView::show_sweep(const Sweep& sweep) {
    sweep_ = sweep;
    set_axis(sweep.axis);
    update();
}

void SpectrumView::set_reference_level(double db) {
    if (db == reference_db_) return;
    reference_db_ = db;
    update();
}

int SpectrumView::plot_height() const { return std::max(1, height() - SCOPE_AXIS_STRIP_PX); }

void SpectrumView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (scale_.size() != size() || scale_axis_ != (sweep_ ? std::optional(sweep_->axis) : std::nullopt))
        draw_scale();
    if (!sweep_) {
        painter.drawImage(0, 0, scale_);
        draw_db_labels(painter);
        return draw_notice(painter, stale() ? SCOPE_STALE : SCOPE_WAITING, false);
    }
    fill_under_trace();
    painter.drawImage(0, 0, canvas_);
    painter.setClipRect(0, 0, width(), plot_height());
    draw_markers(painter, true);
    painter.setPen(QColor(SPECTRUM_TRACE));
    painter.drawPolyline(trace_.data(), static_cast<int>(trace_.size()));
    painter.setClipping(false);
    draw_db_labels(painter);
    if (stale())
        draw_notice(painter, SCOPE_STALE, true);
    else if (sweep_->out_of_range)
        draw_notice(painter, SCOPE_OUT_OF_RANGE, false);
}

void SpectrumView::draw_scale() {
    const int plot = plot_height();
    scale_ = QImage(size(), QImage::Format_RGB32);
    canvas_ = QImage(size(), QImage::Format_RGB32);
    scale_axis_ = sweep_ ? std::optional(sweep_->axis) : std::nullopt;
    scale_.fill(QColor(SPECTRUM_BG));
    QPainter painter(&scale_);
    painter.fillRect(0, plot, width(), height() - plot, QColor(SCOPE_AXIS_BG));
    painter.setFont(ui_font(SCOPE_LABEL_POINTS));
    const int lines = static_cast<int>(db_scale_labels(0).size()) - 1;
    painter.setPen(QColor(SCOPE_GRID));
    for (int k = 0; k <= lines; ++k) {
        const double y = std::min(k * static_cast<double>(plot) / lines, plot - 1.0);
        painter.drawLine(QPointF(0, y), QPointF(width(), y));
    }
    if (sweep_) {
        for (const auto& [hz, label] :
             frequency_ticks(sweep_->axis, std::max(1.0, width() / PX_PER_FREQUENCY_LABEL))) {
            const double x = x_of(static_cast<double>(hz));
            painter.setPen(QColor(SCOPE_GRID));
            painter.drawLine(QPointF(x, 0), QPointF(x, plot));
            painter.setPen(QColor(SCOPE_AXIS_TEXT));
            painter.drawLine(QPointF(x, plot), QPointF(x, plot + TICK_PX));
            painter.drawText(QRectF(x - PX_PER_FREQUENCY_LABEL / 2, plot + TICK_PX, PX_PER_FREQUENCY_LABEL,
                                    height() - plot - TICK_PX),
                             Qt::AlignHCenter | Qt::AlignVCenter, label);
        }
    }
    painter.end();
    filled_ = scale_.copy();
    QPainter tint(&filled_);
    tint.fillRect(0, 0, width(), plot, QColor(SPECTRUM_FILL));
}

void SpectrumView::draw_db_labels(QPainter& painter) const {
    const std::vector<QString> labels = db_scale_labels(reference_db_);
    const int lines = static_cast<int>(labels.size()) - 1;
    const double gap = static_cast<double>(plot_height()) / lines;
    painter.setFont(ui_font(SCOPE_LABEL_POINTS));
    const QFontMetrics metrics = painter.fontMetrics();
    const auto box = [&](int k) {
        // The top line's label below it, the bottom line's above it, the others across their line.
        const double y = k * gap;
        const double top = k == 0       ? y + 1
                           : k == lines ? y - metrics.height() - 1
                                        : y - metrics.height() / 2.0;
        return QRectF(2, top, metrics.horizontalAdvance(labels[static_cast<std::size_t>(k)]) + 4,
                      metrics.height());
    };
    const QRectF bottom = box(lines);
    std::optional<QRectF> last;
    for (int k = 0; k <= lines; ++k) {
        const QRectF at = box(k);
        if (k != lines && ((last && at.top() < last->bottom()) || at.bottom() > bottom.top())) continue;
        painter.fillRect(at, QColor(SCOPE_LABEL_BACKING));
        painter.setPen(QColor(SCOPE_LABEL));
        painter.drawText(at, Qt::AlignCenter, labels[static_cast<std::size_t>(k)]);
        last = at;
    }
}

void SpectrumView::fill_under_trace() {
    const int w = width(), h = plot_height();
    const double scale = static_cast<double>(h) / AMPLITUDE_TOP;
    for (std::size_t i = 0; i < SWEEP_POINTS; ++i) {
        const auto x = static_cast<int>(std::lround(static_cast<double>(i) * (w - 1) / (SWEEP_POINTS - 1)));
        trace_[i] = QPoint(x, static_cast<int>(std::lround(h - sweep_->amplitude[i] * scale)));
    }
    tops_.resize(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) {
        // The trace's height at this column, between the two points either side.
        const double at = static_cast<double>(x) * (SWEEP_POINTS - 1) / std::max(1, w - 1);
        const auto i = std::min(static_cast<std::size_t>(at), SWEEP_POINTS - 2);
        const double amplitude =
            sweep_->amplitude[i] + (sweep_->amplitude[i + 1] - sweep_->amplitude[i]) * (at - i);
        tops_[static_cast<std::size_t>(x)] = static_cast<int>(std::lround(h - amplitude * scale));
    }
    for (int y = 0; y < h; ++y) {
        const QRgb* above = row(scale_, y);
        const QRgb* below = row(filled_, y);
        QRgb* out = row(canvas_, y);
        for (int x = 0; x < w; ++x) out[x] = y >= tops_[static_cast<std::size_t>(x)] ? below[x] : above[x];
    }
    for (int y = h; y < height(); ++y) std::copy_n(row(scale_, y), w, row(canvas_, y));
}
