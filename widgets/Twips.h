#pragma once

#include <QScreen>
#include <QWidget>
#include <QtGlobal>
#include <cmath>

namespace widgets {

// Layout is given in twips, 1/1440 inch: 15 twips per pixel at 96 dots per
// inch. Scaling by the screen's logical DPI keeps the physical size.
inline int twipsToPixels(int twips, qreal logicalDpi = 96.0)
{
    return int(std::lround(twips * logicalDpi / 1440.0));
}

// On the screen the widget is on.
inline int twipsToPixels(const QWidget &widget, int twips)
{
    return twipsToPixels(twips, widget.screen() ? widget.screen()->logicalDotsPerInch() : 96.0);
}

} // namespace widgets
