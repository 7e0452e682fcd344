/*
 * Marks the lock held while a Hold lives, then announces release.
 */
#include "browser/SearchLock.h"

namespace browser {

SearchLock::Hold::Hold(SearchLock &lock)
    : m_lock(lock)
{
    m_lock.m_held = true;
}

SearchLock::Hold::~Hold()
{
    m_lock.m_held = false;
    emit m_lock.released();
}

} // namespace browser
