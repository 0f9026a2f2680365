// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPolygonF>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "console/scope/scope_view.hpp"

// The newest sweep as a trace over a dB scale (the reference level at the top, 80 dB below it at the
// bottom) and a frequency axis in MHz, with the VFO markers and the filter's pass band.
class SpectrumView final : public ScopeView {
public:
    explicit SpectrumView(QWidget* parent);
    void show_sweep(const Sweep& sweep);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void draw_scale(QPainter& painter);
    void draw_trace(QPainter& painter);

    std::optional<Sweep> sweep_;
    QPolygonF trace_;  // sized once, refilled at each paint
    // The frequency labels, made again only when the axis or the width changes.
    std::vector<std::pair<std::int64_t, QString>> ticks_;
    std::optional<SweepAxis> ticks_axis_;
    int ticks_width_ = 0;
};
