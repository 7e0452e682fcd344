/*
 * Keeps the result items in the order added, up to a capacity, with a highlight that is always a
 * valid index or -1.
 */
#include "browser/ListBox.h"

namespace browser {

ListBox::ListBox(QObject *parent)
    : QObject(parent)
{
}

void ListBox::Clear()
{
    m_items.clear();
    m_listIndex = -1;
    emit cleared();
}

bool ListBox::AddItem(const QString &text)
{
    // A full list adds nothing and emits no signal.
    if (int(m_items.size()) >= m_capacity)
        return false;
    m_items.push_back(text);
    emit itemAdded();
    return true;
}

QString ListBox::List(int index) const
{
    return index >= 0 && index < ListCount() ? m_items[size_t(index)] : QString();
}

void ListBox::setListIndex(int index)
{
    // Any index out of range means no highlight: with three items, 5 becomes -1.
    const int highlighted = index >= 0 && index < ListCount() ? index : -1;
    if (highlighted == m_listIndex)
        return;
    m_listIndex = highlighted;
    emit highlightChanged();
}

} // namespace browser
