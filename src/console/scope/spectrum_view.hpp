// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <array>
#include <optional>
#include <vector>

#include "console/scope/scope_view.hpp"

// The newest sweep as a trace over a dB scale (the reference level at the top, 80 dB below it at the
// bottom), the frequency axis in MHz on a strip of its own below the trace, with the VFO markers and the
// filter's pass band. The scale is drawn into an image of its own, and once more under the fill's tint,
// only when the size or the axis changes; each sweep then takes each pixel from one or the other, which
// costs a fraction of a polygon fill. The dB labels go over the trace, on a backing of their own.
class SpectrumView final : public ScopeView {
public:
    explicit SpectrumView(QWidget* parent);
    void show_sweep(const Sweep& sweep);
    // The radio's reference level: the top of the dB scale.
    void set_reference_level(double db);
    // The height the trace has, above the frequency axis.
    int plot_height() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void draw_scale();
    void fill_under_trace();
    void draw_db_labels(QPainter& painter) const;

    std::optional<Sweep> sweep_;
    double reference_db_ = 0;
    QImage scale_;   // the background, grid and axis for scale_axis_ at this size
    QImage filled_;  // the same under the trace's fill
    std::optional<SweepAxis> scale_axis_;
    QImage canvas_;          // the scale above the trace, the filled scale below it, remade at each paint
    std::vector<int> tops_;  // the trace's height at each column
    std::array<QPoint, SWEEP_POINTS> trace_;
};
