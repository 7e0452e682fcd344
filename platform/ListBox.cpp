/*
 * Keeps a single-selection list view's entries in m_items and the highlighted row in m_listIndex,
 * and copies them into m_model only when publish() runs. Clear, AddItem and setListIndex change
 * only this state and call m_update.request(). Mouse presses, double-clicks and keys call
 * m_update.flush() before Qt handles them, so the click or key acts on the rows as they now stand.
 * User selections flow back into m_listIndex through selectionChanged.
 */
#include "platform/ListBox.h"

#include "platform/Failure.h"

#include <QEvent>

namespace platform {

ListBox::ListBox(QWidget *parent)
    : QListView(parent)
    , m_update([this] { publish(); })
{
    setModel(&m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ListBox::Clear()
{
    m_items.clear();
    m_listIndex = -1;
    m_clearedSincePublish = true;
    m_update.request();
}

void ListBox::AddItem(const QString &text)
{
    // A full list throws and adds nothing: with m_capacity 3 and three items, a fourth call
    // throws.
    if (int(m_items.size()) >= m_capacity)
        throw Failure(OutOfMemory);
    m_items.push_back(text);
    m_update.request();
}

QString ListBox::List(int index) const
{
    // An out-of-range index gives an empty string instead of failing.
    return index >= 0 && index < ListCount() ? m_items[size_t(index)] : QString();
}

void ListBox::setListIndex(int index)
{
    // Any index outside 0..ListCount()-1 becomes -1, which highlights nothing.
    m_listIndex = index >= 0 && index < ListCount() ? index : -1;
    m_update.request();
}

void ListBox::publish()
{
    // While set, selectionChanged leaves m_listIndex alone, so the model's own selection changes
    // during the reset or append cannot overwrite the index about to be applied.
    m_publishing = true;
    // Only Clear sets the flag, so without a Clear in between the items have only grown and
    // appending is enough.
    if (m_clearedSincePublish) {
        m_model.replaceAll(m_items);
        m_clearedSincePublish = false;
    } else {
        m_model.appendFrom(m_items);
    }
    // With m_listIndex -1 the index is invalid and the selection is cleared.
    const QModelIndex highlighted = m_model.index(m_listIndex);
    if (highlighted.isValid())
        selectionModel()->setCurrentIndex(highlighted, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clearSelection();
    m_publishing = false;
}

// The highlighted entry is the selected one: a focus frame alone (Qt puts
// one on the first row when the list gains the focus) highlights nothing.
void ListBox::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QListView::selectionChanged(selected, deselected);
    if (m_publishing)
        return;
    const QModelIndexList rows = selectionModel()->selectedRows();
    m_listIndex = rows.isEmpty() ? -1 : rows.first().row();
}

bool ListBox::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_update.flush();
        break;
    case QEvent::MouseButtonDblClick: {
        m_update.flush();
        // Qt handles the click first, so any row it selects is already in m_listIndex when the
        // handler runs.
        const bool handled = QListView::viewportEvent(event);
        // A double-click anywhere in the list counts, on an entry or not.
        if (m_doubleClickHandler)
            m_doubleClickHandler();
        return handled;
    }
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    m_update.flush();
    QListView::keyPressEvent(event);
}

} // namespace platform
