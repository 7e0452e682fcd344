#include "widgets/ElidedPathDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace widgets {

namespace {

// Whether the style shortens the row's text to draw it in its rectangle.
bool isShortened(const QStyleOptionViewItem &option, const QWidget *view)
{
    const QStyle *style = view->style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int width = textRect.width() - 2 * margin;
    return option.fontMetrics.horizontalAdvance(option.text) > width;
}

} // namespace

QSize ElidedPathDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {0, QStyledItemDelegate::sizeHint(option, index).height()};
}

bool ElidedPathDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    if (isShortened(row, view))
        QToolTip::showText(event->globalPos(), row.text, view->viewport(), option.rect);
    else
        QToolTip::hideText();
    return true;
}

} // namespace widgets
