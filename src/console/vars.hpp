// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <string>
#include <vector>

// A text value and the widgets that show it: assigning the value updates them, and typing into a
// bound entry or choosing in a bound combo box updates the value.
class TextVar {
public:
    explicit TextVar(std::string initial = {}) : value_(std::move(initial)) {}

    TextVar& operator=(std::string text) {
        value_ = std::move(text);
        const QString shown = QString::fromStdString(value_);
        for (const auto& label : labels_) {
            if (label) label->setText(shown);
        }
        for (const auto& entry : entries_) {
            if (entry && entry->text() != shown) entry->setText(shown);
        }
        for (const auto& combo : combos_) {
            if (combo) combo->setCurrentText(shown);
        }
        for (const auto& widget : described_) {
            if (widget) widget->setAccessibleDescription(shown + stale_note_);
        }
        return *this;
    }

    // A value that is not live any more shows dimmed, its description followed by `note`; an empty note
    // makes it live again.
    void set_stale_note(const QString& note) {
        stale_note_ = note;
        for (const auto& label : labels_) {
            if (label) label->setEnabled(note.isEmpty());
        }
        for (const auto& widget : described_) {
            if (!widget) continue;
            widget->setEnabled(note.isEmpty());
            widget->setAccessibleDescription(QString::fromStdString(value_) + note);
        }
    }

    const std::string& get() const { return value_; }

    void bind(QLabel* label) {
        labels_.emplace_back(label);
        label->setText(QString::fromStdString(value_));
    }

    // A widget whose accessible name is its caption: a screen reader hears the value as its description.
    void describe(QWidget* widget, const QString& name) {
        described_.emplace_back(widget);
        widget->setAccessibleName(name);
        widget->setAccessibleDescription(QString::fromStdString(value_) + stale_note_);
    }

    void bind(QLineEdit* entry) {
        entries_.emplace_back(entry);
        entry->setText(QString::fromStdString(value_));
        QObject::connect(entry, &QLineEdit::textChanged, entry,
                         [this](const QString& text) { value_ = text.toStdString(); });
    }

    // A read-only combo box: the value is always one of its items.
    void bind(QComboBox* combo) {
        combos_.emplace_back(combo);
        combo->setCurrentText(QString::fromStdString(value_));
        QObject::connect(combo, &QComboBox::currentTextChanged, combo,
                         [this](const QString& text) { value_ = text.toStdString(); });
    }

private:
    std::string value_;
    QString stale_note_;
    std::vector<QPointer<QLabel>> labels_;
    std::vector<QPointer<QLineEdit>> entries_;
    std::vector<QPointer<QComboBox>> combos_;
    std::vector<QPointer<QWidget>> described_;
};

// A boolean value bound to a check button, both ways.
class BoolVar {
public:
    explicit BoolVar(bool initial) : value_(initial) {}

    BoolVar& operator=(bool on) {
        value_ = on;
        if (box_) box_->setChecked(on);
        return *this;
    }

    bool get() const { return value_; }

    void bind(QCheckBox* box) {
        box_ = box;
        box->setChecked(value_);
        QObject::connect(box, &QCheckBox::toggled, box, [this](bool on) { value_ = on; });
    }

private:
    bool value_;
    QPointer<QCheckBox> box_;
};
