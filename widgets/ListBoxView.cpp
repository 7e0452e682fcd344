#include "widgets/ListBoxView.h"

#include "browser/ListBox.h"
#include "widgets/ElidedPathDelegate.h"

#include <QMouseEvent>

namespace widgets {

ListBoxView::ListBoxView(browser::ListBox &model, QWidget *parent)
    : CoalescedListView(parent)
    , m_model(model)
{
    // A long path keeps its start and its file name in view, whatever the
    // number of rows.
    setItemDelegate(new ElidedPathDelegate(this));
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(&m_model, &browser::ListBox::cleared, this, [this] {
        m_clearedSincePublish = true;
        requestPublish();
    });
    connect(&m_model, &browser::ListBox::itemAdded, this, [this] { requestPublish(); });
    connect(&m_model, &browser::ListBox::highlightChanged, this, [this] { requestPublish(); });
    requestPublish();
}

void ListBoxView::publish()
{
    m_publishing = true;
    if (m_clearedSincePublish) {
        snapshot().replaceAll(m_model.items());
        m_clearedSincePublish = false;
    } else {
        snapshot().appendFrom(m_model.items());
    }
    const QModelIndex highlighted = snapshot().index(m_model.ListIndex());
    if (highlighted.isValid())
        selectionModel()->setCurrentIndex(highlighted, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clearSelection();
    m_publishing = false;
}

void ListBoxView::mousePressEvent(QMouseEvent *event)
{
    if (indexAt(event->position().toPoint()).isValid()) {
        CoalescedListView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

// The highlighted entry is the selected one: a focus frame alone (Qt puts
// one on the first row when the list gains the focus) highlights nothing.
void ListBoxView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QListView::selectionChanged(selected, deselected);
    if (m_publishing)
        return;
    const QModelIndexList rows = selectionModel()->selectedRows();
    m_model.setListIndex(rows.isEmpty() ? -1 : rows.first().row());
}

void ListBoxView::mouseDoubleClicked(bool)
{
    emit doubleClicked();
}

} // namespace widgets
