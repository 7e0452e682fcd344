#pragma once

#include <QStyledItemDelegate>

namespace widgets {

// Draws each row of paths across the list's width, shortened in the middle
// when it does not fit so that the start and the file name stay in view, and
// shows a row's whole text as a tooltip only when the row was shortened.
class ElidedPathDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // No wider than nothing: the view then stretches every row to its width
    // and never scrolls sideways.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};

} // namespace widgets
