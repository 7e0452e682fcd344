#include "widgets/ListBox.h"

#include "filesystem/Failure.h"
#include "widgets/ElidedPathDelegate.h"

namespace widgets {

ListBox::ListBox(QWidget *parent)
    : CoalescedListView(parent)
{
    // A long path keeps its start and its file name in view, whatever the
    // number of rows.
    setItemDelegate(new ElidedPathDelegate(this));
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ListBox::Clear()
{
    m_items.clear();
    m_listIndex = -1;
    m_clearedSincePublish = true;
    requestPublish();
}

void ListBox::AddItem(const QString &text)
{
    if (int(m_items.size()) >= m_capacity)
        throw filesystem::Failure(filesystem::OutOfMemory);
    m_items.push_back(text);
    requestPublish();
}

QString ListBox::List(int index) const
{
    return index >= 0 && index < ListCount() ? m_items[size_t(index)] : QString();
}

void ListBox::setListIndex(int index)
{
    m_listIndex = index >= 0 && index < ListCount() ? index : -1;
    requestPublish();
}

void ListBox::publish()
{
    m_publishing = true;
    if (m_clearedSincePublish) {
        snapshot().replaceAll(m_items);
        m_clearedSincePublish = false;
    } else {
        snapshot().appendFrom(m_items);
    }
    const QModelIndex highlighted = snapshot().index(m_listIndex);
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

void ListBox::mouseDoubleClicked(bool)
{
    if (m_doubleClickHandler)
        m_doubleClickHandler();
}

} // namespace widgets
