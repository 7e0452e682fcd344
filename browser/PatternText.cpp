/*
 * Holds the pattern box's text. Only a text that differs emits textChanged and runs the change
 * handler, and the user's edits are refused while a search holds the lock.
 */
#include "browser/PatternText.h"

#include "browser/SearchLock.h"

namespace browser {

PatternText::PatternText(const SearchLock &lock, QObject *parent)
    : QObject(parent)
    , m_lock(lock)
{
}

void PatternText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    if (m_changeHandler)
        m_changeHandler();
}

bool PatternText::userEdit(const QString &text)
{
    if (m_lock.held())
        return false;
    setText(text);
    return true;
}

} // namespace browser
