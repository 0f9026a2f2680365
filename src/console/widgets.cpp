#include "console/widgets.hpp"

#include <QFontMetrics>

QLabel* make_label(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    return label;
}

void set_width_chars(QWidget* widget, int chars) {
    const QFontMetrics metrics(widget->font());
    widget->setMinimumWidth(metrics.horizontalAdvance(QLatin1Char('0')) * chars + 8);
}

QPushButton* make_button(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    return button;
}
