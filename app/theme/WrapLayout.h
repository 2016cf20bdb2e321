#pragma once
// A row of items that wraps onto further rows where the width runs out, so a
// narrow settings column never pushes a choice out sideways. Its height
// follows its width (height-for-width), as word-wrapped text does.
#include <QLayout>
#include <QList>

namespace plyx {

class WrapLayout : public QLayout {
public:
    enum class Cells {
        /// Each item keeps its preferred size; rows are leading-aligned and
        /// each item is centred in its row's height.
        natural,
        /// Every row has as many equal cells as fit at the widest item's
        /// minimum width, and the cells share the row's width.
        equal,
    };

    explicit WrapLayout(Cells cells, int spacing, QWidget* parent = nullptr);
    ~WrapLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    /// Everything on one row.
    QSize sizeHint() const override;
    /// The widest item alone on a row, and the height of a single row.
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    /// Lays the items out in `rect` (placing them when `place`); returns the
    /// height used.
    int arrange(const QRect& rect, bool place) const;
    int gap() const;

    QList<QLayoutItem*> items_;
    Cells cells_;
};

} // namespace plyx
