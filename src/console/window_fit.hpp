// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

// Room a window manager's frame and title bar take around the window's content.
inline constexpr QSize WINDOW_FRAME_ROOM{16, 40};

// The window's first size on a screen whose free area (without its panels) is `available`: the usual
// size where it fits with its frame, else the free area less the frame, never below the minimum.
QSize initial_window_size(QSize available);
