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
constexpr int DB_PER_LINE = 10;
constexpr int LABEL_ROOM_PX = 14;  // the least height between two labelled lines
constexpr double PX_PER_FREQUENCY_LABEL = 110;

QRgb* row(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }
}  // namespace

SpectrumView::SpectrumView(QWidget* parent) : ScopeView(SPECTRUM_NAME, parent) {}

void SpectrumView::show_sweep(const Sweep& sweep) {
    sweep_ = sweep;
    set_axis(sweep.axis);
    update();
}

void SpectrumView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (scale_.size() != size() || scale_axis_ != (sweep_ ? std::optional(sweep_->axis) : std::nullopt))
        draw_scale();
    if (!sweep_) {
        painter.drawImage(0, 0, scale_);
        return draw_notice(painter, stale() ? SCOPE_STALE : SCOPE_WAITING, false);
    }
    fill_under_trace();
    painter.drawImage(0, 0, canvas_);
    draw_markers(painter, true);
    painter.setPen(QColor(SPECTRUM_TRACE));
    painter.drawPolyline(trace_.data(), static_cast<int>(trace_.size()));
    if (stale())
        draw_notice(painter, SCOPE_STALE, true);
    else if (sweep_->out_of_range)
        draw_notice(painter, SCOPE_OUT_OF_RANGE, false);
}

void SpectrumView::draw_scale() {
    static const std::vector<QString> db_labels = [] {
        std::vector<QString> labels;
        for (int db = 0; db <= AMPLITUDE_TOP * DB_PER_AMPLITUDE_STEP; db += DB_PER_LINE)
            labels.push_back(db_label(-db));
        return labels;
    }();
    scale_ = QImage(size(), QImage::Format_RGB32);
    canvas_ = QImage(size(), QImage::Format_RGB32);
    scale_axis_ = sweep_ ? std::optional(sweep_->axis) : std::nullopt;
    scale_.fill(QColor(SPECTRUM_BG));
    QPainter painter(&scale_);
    painter.setFont(ui_font(SCOPE_LABEL_POINTS));
    const int lines = static_cast<int>(db_labels.size()) - 1;
    const double gap = static_cast<double>(height()) / lines;
    const int label_every = std::max(1, static_cast<int>(std::ceil(LABEL_ROOM_PX / gap)));
    for (int k = 0; k <= lines; ++k) {
        const double y = std::min(k * gap, height() - 1.0);
        painter.setPen(QColor(SCOPE_GRID));
        painter.drawLine(QPointF(0, y), QPointF(width(), y));
        if (k % label_every != 0 || y > height() - 2 * LABEL_ROOM_PX)
            continue;  // the bottom is the MHz axis's
        painter.setPen(QColor(SCOPE_LABEL));
        painter.drawText(QPointF(3, y + LABEL_ROOM_PX - 3), db_labels[static_cast<std::size_t>(k)]);
    }
    if (sweep_) {
        for (const auto& [hz, label] :
             frequency_ticks(sweep_->axis, std::max(1.0, width() / PX_PER_FREQUENCY_LABEL))) {
            const double x = x_of(static_cast<double>(hz));
            painter.setPen(QColor(SCOPE_GRID));
            painter.drawLine(QPointF(x, 0), QPointF(x, height()));
            painter.setPen(QColor(SCOPE_LABEL));
            painter.drawText(QPointF(x + 3, height() - 4), label);
        }
    }
    painter.end();
    filled_ = scale_.copy();
    QPainter tint(&filled_);
    tint.fillRect(filled_.rect(), QColor(SPECTRUM_FILL));
}

void SpectrumView::fill_under_trace() {
    const int w = width(), h = height();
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
}
