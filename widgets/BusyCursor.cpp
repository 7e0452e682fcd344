/*
 * Sets the window's busy cursor for this object's life; the destructor unsets it only if the
 * window still exists.
 */
#include "widgets/BusyCursor.h"

namespace widgets {

BusyCursor::BusyCursor(QWidget *window)
    : m_window(window)
{
    window->setCursor(Qt::BusyCursor);
}

BusyCursor::~BusyCursor()
{
    if (m_window)
        m_window->unsetCursor();
}

} // namespace widgets
