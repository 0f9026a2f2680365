// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLayout>
#include <vector>

// Columns side by side, each as tall as the layout. Each column gets its natural width plus an equal
// share of the width beyond the sum of those, as a grid with equal column weights gives it (a box
// layout would make equal columns instead).
class ColumnsLayout final : public QLayout {
public:
    explicit ColumnsLayout(QWidget* parent) : QLayout(parent) {}
    ~ColumnsLayout() override;

    void addItem(QLayoutItem* item) override { items_.push_back(item); }
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }
    void setGeometry(const QRect& rect) override;

private:
    // The columns' sizes side by side, spacing and margins included.
    template <typename Size>
    QSize side_by_side(Size size) const;

    std::vector<QLayoutItem*> items_;
};
