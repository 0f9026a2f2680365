// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include "console/scope/colour_map.hpp"
#include "console/scope/scope_view.hpp"

// Sweeps as lines of colour, the newest on top, one line a sweep. The lines are a ring of rows in one
// image at the radio's 475 points, as many rows as the view is tall (bounded): a new sweep overwrites
// the oldest row through the colour table, allocating nothing, and the ring is drawn scaled in two
// pieces. A new sweep moves what is on the screen down a line, so only its own line is drawn.
class WaterfallView final : public ScopeView {
public:
    static constexpr int MAX_ROWS = 2048;

    explicit WaterfallView(QWidget* parent);
    void add_sweep(const Sweep& sweep);
    // The colours of the sweeps from now on.
    void set_colours(const ColourTable& colours) { colours_ = colours; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ColourTable colours_ = amplitude_colours(ColourMap::viridis);
    QImage rows_;
    int newest_ = 0;  // the row of the newest sweep
    int filled_ = 0;  // rows holding a sweep
};
