#pragma once

#include <QtGlobal>

// The layout unit is the twip, 1/1440 inch: 15 twips to a pixel at 96 logical
// dots per inch.
inline int twipsToPixels(int twips, qreal logicalDpi)
{
    return qRound(twips * logicalDpi / 1440.0);
}
