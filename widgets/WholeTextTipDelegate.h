#pragma once

#include <QStyledItemDelegate>

namespace widgets {

// The text in lines no wider than `width` pixels in `font`: broken after a
// path separator or a blank where a line can end there, anywhere else where
// it must. A text that fits stays as it is.
QString wrappedToWidth(const QString &text, const QFont &font, int width);

// Shows a row's whole text as a tooltip when the style shortens it to draw
// it on screen, wrapped to the width of the view's screen; a row shown whole
// has none.
class WholeTextTipDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    // The row as it is drawn, its rectangle included.
    virtual QStyleOptionViewItem drawnRow(const QStyleOptionViewItem &option, const QModelIndex &index) const;
};

} // namespace widgets
