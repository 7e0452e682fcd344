#pragma once

#include <QRect>

namespace placement {

// Where a window's outer rectangle `frame` goes so that it lies inside the
// screen's `available` area: moved up and left just enough, never down or
// right, never resized. A window larger than the area keeps its top-left
// corner, title bar and menu, inside it.
QPoint fittedTopLeft(const QRect &frame, const QRect &available);

} // namespace placement
