#include "widgets/ListBoxView.h"

#include "browser/ListBox.h"
#include "filesystem/Failure.h"
#include "filesystem/FileNames.h"
#include "filesystem/FileUrl.h"
#include "widgets/ElidedPathDelegate.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>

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
    setDragDropMode(QAbstractItemView::DragOnly);
    snapshot().setDraggable(true);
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
    m_pressedAt = event->position().toPoint();
    m_pressedEntry = indexAt(m_pressedAt).row();
    if (m_pressedEntry >= 0) {
        CoalescedListView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

std::unique_ptr<QMimeData> ListBoxView::dragData(int index) const
{
    const QString path = m_model.List(index);
    auto data = std::make_unique<QMimeData>();
    try {
        data->setUrls({filesystem::fileUrlOfPath(path)});
    } catch (const filesystem::Failure &) {
        // A text holding a NUL names no file: it goes as text alone.
    }
    // A stray byte goes as the replacement character the list shows.
    data->setText(QString::fromUtf8(filesystem::encodeFileName(path)));
    return data;
}

// Qt would drag the highlighted entry wherever the press was; the drag
// starts only from an entry, and carries that entry.
void ListBoxView::startDrag(Qt::DropActions)
{
    const QModelIndex entry = model()->index(m_pressedEntry, 0);
    if (!entry.isValid())
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(dragData(m_pressedEntry).release());
    // The row as far as its path reaches, not the list's whole width; the
    // style sets item text in by this margin on either side.
    QRect row = visualRect(entry);
    const int textMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    row.setWidth(qMin(row.width(), fontMetrics().horizontalAdvance(entry.data().toString()) + 3 * textMargin));
    drag->setPixmap(viewport()->grab(row));
    drag->setHotSpot(QPoint(qMin(m_pressedAt.x(), row.right()), m_pressedAt.y()) - row.topLeft());
    drag->exec(Qt::CopyAction);
    // The release that ended the drag comes back afterwards, where it was
    // let go: it must not highlight the entry it lands on.
    endGesture();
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
