// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/columns_layout.hpp"

#include <algorithm>

ColumnsLayout::~ColumnsLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

QLayoutItem* ColumnsLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* ColumnsLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    return item;
}

template <typename Size>
QSize ColumnsLayout::side_by_side(Size size) const {
    QSize total(spacing() * std::max(0, count() - 1), 0);
    for (const QLayoutItem* item : items_) {
        const QSize column = size(item);
        total = QSize(total.width() + column.width(), std::max(total.height(), column.height()));
    }
    return total.grownBy(contentsMargins());
}

QSize ColumnsLayout::sizeHint() const {
    return side_by_side([](const QLayoutItem* item) { return item->sizeHint(); });
}

QSize ColumnsLayout::minimumSize() const {
    // Never narrower than the columns' natural widths: a narrower window scrolls to what it cuts off.
    return side_by_side([](const QLayoutItem* item) {
        return QSize(item->sizeHint().width(), item->minimumSize().height());
    });
}

void ColumnsLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    if (items_.empty()) return;
    const QRect area = contentsRect();
    int natural = 0;
    for (const QLayoutItem* item : items_) natural += item->sizeHint().width();
    const int columns = count();
    const int extra = area.width() - natural - spacing() * (columns - 1);
    int x = area.left();
    for (int i = 0; i < columns; ++i) {
        QLayoutItem* item = items_[static_cast<std::size_t>(i)];
        // The share of column i: the extra width up to its right edge, less what the earlier ones took.
        const int share = extra * (i + 1) / columns - extra * i / columns;
        const int width = std::max(item->minimumSize().width(), item->sizeHint().width() + share);
        item->setGeometry(QRect(x, area.top(), width, area.height()));
        x += width + spacing();
    }
}
