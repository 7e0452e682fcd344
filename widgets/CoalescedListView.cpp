#include "widgets/CoalescedListView.h"

#include "widgets/CrispFrame.h"

#include <QMouseEvent>

namespace widgets {

CoalescedListView::CoalescedListView(QWidget *parent)
    : QListView(parent)
    , m_update([this] { publish(); })
{
    setModel(&m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    new CrispFrame(*this);
}

bool CoalescedListView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_update.flush();
        break;
    case QEvent::MouseButtonDblClick: {
        m_update.flush();
        const bool onEntry = indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).isValid();
        const bool handled = QListView::viewportEvent(event);
        mouseDoubleClicked(onEntry);
        return handled;
    }
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

void CoalescedListView::keyPressEvent(QKeyEvent *event)
{
    m_update.flush();
    QListView::keyPressEvent(event);
}

} // namespace widgets
