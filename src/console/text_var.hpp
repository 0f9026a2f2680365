#pragma once

#include <QLabel>
#include <QPointer>
#include <string>
#include <vector>

// A text value bound to the labels that show it: assigning the value updates them.
class TextVar {
public:
    explicit TextVar(std::string initial = {}) : value_(std::move(initial)) {}

    TextVar& operator=(std::string text) {
        value_ = std::move(text);
        for (const auto& label : labels_) {
            if (label) label->setText(QString::fromStdString(value_));
        }
        return *this;
    }

    const std::string& get() const { return value_; }
    bool operator==(const std::string& text) const { return value_ == text; }

    void bind(QLabel* label) {
        labels_.emplace_back(label);
        label->setText(QString::fromStdString(value_));
    }

private:
    std::string value_;
    std::vector<QPointer<QLabel>> labels_;
};
