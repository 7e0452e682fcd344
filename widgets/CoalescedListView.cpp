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
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] { ++m_rowsShown; });
    new CrispFrame(*this);
}

bool CoalescedListView::catchUp()
{
    const int before = m_rowsShown;
    m_update.flush();
    return m_rowsShown != before;
}

bool CoalescedListView::beginGesture()
{
    m_gestureRows = catchUp() ? droppedGesture : m_rowsShown;
    return m_gestureRows != droppedGesture;
}

bool CoalescedListView::gestureHolds()
{
    catchUp();
    if (m_gestureRows >= 0 && m_gestureRows != m_rowsShown)
        m_gestureRows = droppedGesture;
    return m_gestureRows != droppedGesture;
}

// Qt's own press state is left as a release leaves it, so the next move
// neither extends a selection nor starts a drag.
void CoalescedListView::dropGesture()
{
    endGesture();
    setState(NoState);
    stopAutoScroll();
}

bool CoalescedListView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!beginGesture())
            return true;
        break;
    case QEvent::MouseMove:
        // Hovering maps nothing onto the model; only a held button does.
        if (static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton && !gestureHolds())
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (!gestureHolds()) {
            dropGesture();
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick: {
        if (m_gestureRows == noGesture ? !beginGesture() : !gestureHolds())
            return true;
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

// A key that comes while other rows wait to be shown goes on to the window
// (Enter still presses Search) but moves nothing here.
void CoalescedListView::keyPressEvent(QKeyEvent *event)
{
    if (catchUp()) {
        event->ignore();
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace widgets
