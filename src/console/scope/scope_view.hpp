// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "console/scroll_content.hpp"
#include "scope/sweep.hpp"

// Where the VFOs sit on the scope: the one in use with its filter's pass band, and the other one in split.
struct ScopeMarkers {
    std::optional<std::int64_t> selected_hz;
    std::optional<std::pair<std::int64_t, std::int64_t>> pass_band;
    std::optional<std::int64_t> other_hz;
    bool operator==(const ScopeMarkers&) const = default;
};

// What the spectrum and the waterfall share: the frequency axis of the sweep shown last, the VFO
// markers, the grey veil over a scope whose sweeps stopped, the click and the wheel that tune, and the
// pointer's place. Neither takes the keyboard: the space bar keys, as everywhere.
class ScopeView : public QWidget {
public:
    ScopeView(const char* accessible_name, QWidget* parent);

    void set_markers(const ScopeMarkers& markers);
    void set_stale(bool stale);
    // A left click, at this fraction of the width from the left edge.
    std::function<void(double fraction)> on_click;
    // The pointer moved to this fraction of the width, or (nullopt) left the view.
    std::function<void(std::optional<double> fraction)> on_hover;
    // Whole wheel notches, up positive; a part of a notch waits for the rest.
    std::function<void(int notches)> on_wheel;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void set_axis(const SweepAxis& axis);
    double x_of(double hz) const;
    void draw_markers(QPainter& painter, bool with_pass_band) const;
    // The grey veil and a line of text in the middle; either may be left out.
    void draw_notice(QPainter& painter, const char* text, bool veil) const;
    bool stale() const { return stale_; }

private:
    std::optional<SweepAxis> axis_;
    ScopeMarkers markers_;
    WheelSteps notches_{1};
    bool stale_ = false;
};
