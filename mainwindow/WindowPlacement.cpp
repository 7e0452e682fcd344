/*
 * Shifts a frame's top-left corner up and left only as far as the available area needs.
 */
#include "mainwindow/WindowPlacement.h"

#include <algorithm>

namespace placement {

QPoint fittedTopLeft(const QRect &frame, const QRect &available)
{
    const int overRight = frame.right() - available.right();
    const int overBottom = frame.bottom() - available.bottom();
    int left = frame.left() - std::max(0, overRight);
    int top = frame.top() - std::max(0, overBottom);
    // The lowest allowed value is the area's left edge, or the frame's own left if it already lies
    // beyond it.
    left = std::max(left, std::min(frame.left(), available.left()));
    top = std::max(top, std::min(frame.top(), available.top()));
    return {left, top};
}

} // namespace placement
