#pragma once

#include "widgets/CoalescedListView.h"

#include <memory>

class QMimeData;

namespace browser {
class ListBox;
}

namespace widgets {

// Shows the result list. A click on an entry highlights it; a click on the
// empty part below the entries keeps the highlight, as a classic list box
// does, so a double-click there opens the highlighted entry. An entry
// dragged out of the list is handed to where it is dropped, as a file
// manager hands a file.
class ListBoxView : public CoalescedListView
{
    Q_OBJECT

public:
    explicit ListBoxView(browser::ListBox &model, QWidget *parent = nullptr);

    // What dragging the entry hands over: the file's URL, which names the
    // exact bytes of its name, and its path as text, as the list shows it.
    std::unique_ptr<QMimeData> dragData(int index) const;

signals:
    // A double-click anywhere in the list, on an entry or not.
    void doubleClicked();

protected:
    void publish() override;
    void mouseDoubleClicked(bool onEntry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    browser::ListBox &m_model;
    // The entry the last press hit, -1 for the empty part, and where.
    int m_pressedEntry = -1;
    QPoint m_pressedAt;
    bool m_clearedSincePublish = true;
    bool m_publishing = false;
};

} // namespace widgets
