// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/widgets.hpp"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <cmath>

#include "console/style.hpp"
#include "console/whole_number.hpp"

QLabel* make_label(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    return label;
}

namespace {
int text_width(const QWidget* widget, int chars) {
    return static_cast<int>(
        std::ceil(QFontMetricsF(widget->font()).horizontalAdvance(QLatin1Char('0')) * chars));
}
}  // namespace

void set_width_chars(QWidget* widget, int chars) { widget->setMinimumWidth(text_width(widget, chars) + 8); }

void fix_width_chars(QWidget* widget, int chars) {
    set_width_chars(widget, chars);
    widget->setMaximumWidth(widget->minimumWidth());
}

void focus_by_tab_only(QWidget* widget) { widget->setFocusPolicy(Qt::TabFocus); }

QPushButton* make_button(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    focus_by_tab_only(button);
    return button;
}

QHBoxLayout* padded(QWidget* widget, QMargins margins, Fill fill) {
    auto* cell = new QHBoxLayout;
    cell->setContentsMargins(margins);
    if (fill == Fill::right) cell->addStretch(1);
    cell->addWidget(widget);
    if (fill == Fill::left) cell->addStretch(1);
    return cell;
}

QComboBox* make_combo(const std::vector<std::string_view>& items, int chars, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    for (const auto item : items)
        combo->addItem(QString::fromUtf8(item.data(), static_cast<int>(item.size())));
    focus_by_tab_only(combo);
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.frame = true;
    const QSize field(text_width(combo, chars), combo->fontMetrics().height());
    combo->setFixedWidth(
        combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, field, combo).width());
    return combo;
}

QLabel* make_caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

QHBoxLayout* live_readback(TextVar& readback, const QString& caption, QWidget* parent, int above) {
    auto* live = new QLabel(LIVE_CAPTION, parent);
    live->setStyleSheet(QString("color: %1;").arg(LIVE_CAPTION_FG));
    auto* shown = make_label({}, mono_font(10, true), parent);
    readback.bind(shown);
    readback.describe(shown, caption + " " + LIVE_CAPTION);
    auto* both = new QHBoxLayout;
    both->setContentsMargins(12, above, 12, 6);
    both->addWidget(live);
    both->addSpacing(4);
    both->addStretch(1);
    both->addWidget(shown);
    return both;
}

FreeSpinBox::FreeSpinBox(int minimum, int maximum, int chars, QWidget* parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum), chars_(chars) {
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);  // the wheel scrolls the window and must not take the focus
}

QSize FreeSpinBox::sizeHint() const {
    ensurePolished();
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // As Qt sizes its own spin boxes around their longest text: the field, a cursor's room, then the
    // frame and arrows the style adds.
    const QSize field(text_width(this, chars_) + 2, lineEdit()->sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, field, this);
}

void FreeSpinBox::stepBy(int steps) {
    const auto current = read_whole_number(text().toStdString()).value_or(minimum_);
    const auto sum = checked_sum(current, steps).value_or(steps > 0 ? maximum_ : minimum_);
    const auto next = std::clamp<std::int64_t>(sum, minimum_, maximum_);
    lineEdit()->setText(QString::number(next));
}

void FreeSpinBox::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && on_return) {
        on_return();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}
