// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/scope/waterfall_view.hpp"

#include <QPainter>
#include <algorithm>

#include "console/scope/scope_style.hpp"

WaterfallView::WaterfallView(QWidget* parent) : ScopeView(WATERFALL_NAME, parent) {}

void WaterfallView::add_sweep(const Sweep& sweep) {
    if (rows_.isNull()) return;
    set_axis(sweep.axis);
    newest_ = (newest_ + rows_.height() - 1) % rows_.height();
    filled_ = std::min(filled_ + 1, rows_.height());
    auto* row = reinterpret_cast<QRgb*>(rows_.scanLine(newest_));
    for (std::size_t i = 0; i < SWEEP_POINTS; ++i) row[i] = colours_[sweep.amplitude[i]];
    // What is on the screen moves down a line and only the new line is drawn, scaled.
    scroll(0, 1);
}

void WaterfallView::resizeEvent(QResizeEvent*) {
    const int rows = std::clamp(height(), 1, MAX_ROWS);
    if (rows == rows_.height()) return;
    // The newest lines stay, the others go.
    QImage resized(static_cast<int>(SWEEP_POINTS), rows, QImage::Format_RGB32);
    resized.fill(colours_[0]);
    const int kept = std::min(filled_, rows);
    for (int k = 0; k < kept; ++k) {
        const auto* from = rows_.constScanLine((newest_ + k) % rows_.height());
        std::copy_n(from, rows_.bytesPerLine(), resized.scanLine(k));
    }
    rows_ = std::move(resized);
    newest_ = 0;
    filled_ = kept;
}

void WaterfallView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int total = rows_.height();
    // Rows from the newest to the end of the image, then from its start: newest on top, one pixel each.
    const int first_piece = std::min(filled_, total - newest_);
    painter.drawImage(QRect(0, 0, width(), first_piece), rows_,
                      QRect(0, newest_, rows_.width(), first_piece));
    painter.drawImage(QRect(0, first_piece, width(), filled_ - first_piece), rows_,
                      QRect(0, 0, rows_.width(), filled_ - first_piece));
    if (filled_ < height()) painter.fillRect(0, filled_, width(), height() - filled_, QColor(colours_[0]));
    draw_markers(painter, false);
    if (stale()) draw_notice(painter, nullptr, true);
}
