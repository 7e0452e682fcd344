#pragma once

#include "widgets/CoalescedListView.h"

namespace browser {
class ListBox;
}

namespace widgets {

// Shows the result list. A click on an entry highlights it; a click on the
// empty part below the entries keeps the highlight, as a classic list box
// does, so a double-click there opens the highlighted entry.
class ListBoxView : public CoalescedListView
{
    Q_OBJECT

public:
    explicit ListBoxView(browser::ListBox &model, QWidget *parent = nullptr);

signals:
    // A double-click anywhere in the list, on an entry or not.
    void doubleClicked();

protected:
    void publish() override;
    void mouseDoubleClicked(bool onEntry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    browser::ListBox &m_model;
    bool m_clearedSincePublish = true;
    bool m_publishing = false;
};

} // namespace widgets
