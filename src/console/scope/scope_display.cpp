// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/scope/scope_display.hpp"

#include <QKeyEvent>

#include "console/scope/scope_style.hpp"
#include "scope/scope_frames.hpp"

RefLevelBox::RefLevelBox(QWidget* parent) : QDoubleSpinBox(parent) {
    setRange(REF_LEVEL_MIN_HALF_DB / 2.0, REF_LEVEL_MAX_HALF_DB / 2.0);
    setSingleStep(REF_LEVEL_STEP_DB);
    setDecimals(1);
    setSuffix(REF_LEVEL_SUFFIX);
    setKeyboardTracking(false);
    setFocusPolicy(Qt::StrongFocus);  // the wheel scrolls the window and must not take the focus
}

void RefLevelBox::keyPressEvent(QKeyEvent* event) {
    QDoubleSpinBox::keyPressEvent(event);
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && on_return) on_return();
}
