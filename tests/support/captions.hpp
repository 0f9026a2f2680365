// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

// The `nth` widget of this kind under `root` whose text is `caption` (a button's, a check box's, a
// label's), as the operator finds it on screen; null when there is none.
template <typename Widget = QWidget>
Widget* find_by_caption(const QWidget* root, const QString& caption, int nth = 0) {
    for (auto* widget : root->findChildren<Widget*>()) {
        if (widget->property("text").toString() == caption && nth-- == 0) return widget;
    }
    return nullptr;
}
