#include "console/widgets.hpp"

#include <QFontMetrics>
#include <QKeyEvent>
#include <algorithm>

#include "console/whole_number.hpp"

QLabel* make_label(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    return label;
}

void set_width_chars(QWidget* widget, int chars) {
    const QFontMetrics metrics(widget->font());
    widget->setMinimumWidth(metrics.horizontalAdvance(QLatin1Char('0')) * chars + 8);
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
    set_width_chars(combo, chars + 2);  // room for the drop-down arrow
    return combo;
}

QLabel* make_caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

FreeSpinBox::FreeSpinBox(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum) {
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setFocusPolicy(Qt::StrongFocus);  // the wheel scrolls the window and must not take the focus
}

void FreeSpinBox::stepBy(int steps) {
    const auto current = read_whole_number(text().toStdString()).value_or(minimum_);
    const auto next = std::clamp<std::int64_t>(current + steps, minimum_, maximum_);
    lineEdit()->setText(QString::number(next));
}

void FreeSpinBox::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && on_return) {
        on_return();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}
