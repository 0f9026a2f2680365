// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/vars.hpp"

// Small builders shared by the panels.

QLabel* make_label(const QString& text, const QFont& font, QWidget* parent);

// Width of n average characters of the widget's font, as a classic toolkit sizes by characters: the
// least width, for a widget that may grow with its cell.
void set_width_chars(QWidget* widget, int chars);
// The same width, kept whatever the cell offers.
void fix_width_chars(QWidget* widget, int chars);

// A control that a pointer click leaves without the keyboard focus; Tab still reaches it. Clicks must
// not move the focus, or the space bar would both key the transmitter and operate the control.
void focus_by_tab_only(QWidget* widget);

QPushButton* make_button(const QString& text, QWidget* parent);

// How a widget sits in its grid cell: held at the left, stretched across, or held at the right.
enum class Fill { left, stretch, right };

// A grid cell's content: the widget with the given space around it.
QHBoxLayout* padded(QWidget* widget, QMargins margins, Fill fill = Fill::left);

// A read-only combo box of the given items whose text field is `chars` characters wide.
QComboBox* make_combo(const std::vector<std::string_view>& items, int chars, QWidget* parent);

// A caption label announced as the name of the control it stands for. Qt relates the two (labelled-by)
// only when they share a parent, so the name is set on the control as well.
QLabel* make_caption(const QString& text, QWidget* buddy, QWidget* parent);

// "Live:" and the value the radio reports, read by a screen reader as "{caption} Live:" with the value
// as its description; 12 pixels each side, `above` over it and 6 under it.
QHBoxLayout* live_readback(TextVar& readback, const QString& caption, QWidget* parent, int above);

// A spin box whose text is the operator's: anything may be typed and is read when it is used; the
// arrows step a whole number within [minimum, maximum]. Its text field is `chars` characters wide,
// arrows aside. Return runs on_return.
class FreeSpinBox : public QAbstractSpinBox {
public:
    FreeSpinBox(int minimum, int maximum, int chars, QWidget* parent);
    QLineEdit* editor() const { return lineEdit(); }
    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    std::function<void()> on_return;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    void fixup(QString&) const override {}
    void keyPressEvent(QKeyEvent* event) override;

private:
    int minimum_;
    int maximum_;
    int chars_;
};
