#pragma once

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// Small builders shared by the panels.

QLabel* make_label(const QString& text, const QFont& font, QWidget* parent);

// Width of n average characters of the widget's font, as a classic toolkit sizes by characters.
void set_width_chars(QWidget* widget, int chars);

QPushButton* make_button(const QString& text, QWidget* parent);
