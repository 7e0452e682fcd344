/*
 * Shows the busy cursor on a window while the object lives and unsets it when it is destroyed.
 */
#include "process/BusyCursor.h"

namespace process {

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

} // namespace process
