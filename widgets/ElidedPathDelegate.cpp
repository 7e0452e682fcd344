/*
 * Reports each row as zero wide, keeping the height the style gives.
 */
#include "widgets/ElidedPathDelegate.h"

namespace widgets {

QSize ElidedPathDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {0, QStyledItemDelegate::sizeHint(option, index).height()};
}

} // namespace widgets
