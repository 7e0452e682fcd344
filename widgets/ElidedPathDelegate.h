#pragma once

#include "widgets/WholeTextTipDelegate.h"

namespace widgets {

// Draws each row of paths across the list's width, shortened in the middle
// when it does not fit so that the start and the file name stay in view; a
// shortened row tips its whole path.
class ElidedPathDelegate : public WholeTextTipDelegate
{
    Q_OBJECT

public:
    using WholeTextTipDelegate::WholeTextTipDelegate;

    // No wider than nothing: the view then stretches every row to its width
    // and never scrolls sideways.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace widgets
