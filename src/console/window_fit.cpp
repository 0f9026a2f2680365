// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/window_fit.hpp"

#include <algorithm>

#include "console/style.hpp"

QSize initial_window_size(QSize available) {
    const QSize room = available - WINDOW_FRAME_ROOM;
    return {std::clamp(room.width(), WINDOW_MIN_WIDTH, WINDOW_WIDTH),
            std::clamp(room.height(), WINDOW_MIN_HEIGHT, WINDOW_HEIGHT)};
}
