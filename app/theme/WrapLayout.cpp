#include "app/theme/WrapLayout.h"

#include <QWidget>

#include <algorithm>

namespace plyx {

namespace {
int itemHeight(const QLayoutItem* item, int width) {
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

// The items that take room: a hidden widget's item is empty and gets none.
QList<QLayoutItem*> shown(const QList<QLayoutItem*>& items) {
    QList<QLayoutItem*> out;
    for (QLayoutItem* item : items)
        if (!item->isEmpty()) out.append(item);
    return out;
}
} // namespace

WrapLayout::WrapLayout(Cells cells, int spacing, QWidget* parent) : QLayout(parent), cells_(cells) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

WrapLayout::~WrapLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void WrapLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* WrapLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    return items_.takeAt(index);
}

Qt::Orientations WrapLayout::expandingDirections() const {
    return cells_ == Cells::equal ? Qt::Horizontal : Qt::Orientations();
}

int WrapLayout::gap() const { return std::max(0, spacing()); }

int WrapLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize WrapLayout::sizeHint() const {
    const QMargins m = contentsMargins();
    const QList<QLayoutItem*> items = shown(items_);
    int width = 0, height = 0, widest = 0;
    for (const QLayoutItem* item : items) {
        const QSize hint = item->sizeHint();
        width += hint.width();
        widest = std::max(widest, hint.width());
        height = std::max(height, hint.height());
    }
    if (cells_ == Cells::equal) width = widest * int(items.size());
    width += gap() * std::max<int>(0, int(items.size()) - 1);
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize WrapLayout::minimumSize() const {
    int widest = 0;
    for (const QLayoutItem* item : shown(items_))
        widest = std::max(widest, cells_ == Cells::equal ? item->minimumSize().width() : item->sizeHint().width());
    // The height is the one-row height, as a word-wrapped label reports its
    // one-line height: the height at a given width is heightForWidth's to
    // say, and a scroll area takes the minimum height as a floor.
    const QMargins m = contentsMargins();
    return {widest + m.left() + m.right(), heightForWidth(sizeHint().width())};
}

void WrapLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrapLayout::arrange(const QRect& rect, bool place) const {
    const QList<QLayoutItem*> items = shown(items_);
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int spacing = gap();
    int y = area.top();
    if (cells_ == Cells::equal) {
        // 1. As many columns as fit at the widest minimum, at least one.
        int widest = 1;
        for (const QLayoutItem* item : items) widest = std::max(widest, item->minimumSize().width());
        const int n = int(items.size());
        const int fit = std::clamp((area.width() + spacing) / (widest + spacing), 1, std::max(1, n));
        // 2. Rows as full as the others: three that fit two to a row stay
        // two and one, but five that fit four become three and two.
        const int rows = (n + fit - 1) / std::max(1, fit);
        const int columns = rows > 0 ? (n + rows - 1) / rows : 1;
        // 3. Equal cells; the last cell of a row takes the pixels left over.
        const int cell = (area.width() - spacing * (columns - 1)) / columns;
        for (int first = 0; first < n; first += columns) {
            const int last = std::min(n, first + columns);
            int height = 0;
            for (int i = first; i < last; ++i) height = std::max(height, itemHeight(items[i], cell));
            if (place)
                for (int i = first; i < last; ++i) {
                    const int x = area.left() + (i - first) * (cell + spacing);
                    const int w = i - first == columns - 1 ? area.right() + 1 - x : cell;
                    items[i]->setGeometry(QRect(x, y, w, height));
                }
            y += height + (last < n ? spacing : 0);
        }
        return y - area.top() + contentsMargins().top() + contentsMargins().bottom();
    }

    // Natural cells: fill a row left to right, start the next where an item
    // would cross the right edge (an item wider than the row has one alone).
    int first = 0;
    while (first < items.size()) {
        int last = first, x = area.left(), height = 0;
        while (last < items.size()) {
            const QSize hint = items[last]->sizeHint();
            if (last > first && x + hint.width() > area.right() + 1) break;
            x += hint.width() + spacing;
            height = std::max(height, hint.height());
            ++last;
        }
        if (place) {
            int at = area.left();
            for (int i = first; i < last; ++i) {
                const QSize hint = items[i]->sizeHint();
                items[i]->setGeometry(QRect(at, y + (height - hint.height()) / 2, hint.width(), hint.height()));
                at += hint.width() + spacing;
            }
        }
        y += height + (last < items.size() ? spacing : 0);
        first = last;
    }
    return y - area.top() + contentsMargins().top() + contentsMargins().bottom();
}

} // namespace plyx
