#pragma once

#include "widgets/CoalescedListView.h"

namespace browser {
class DirList;
}

namespace widgets {

// Shows the directory list: the folder's ancestors indented from the root
// down, then its subfolders. A click or the arrow keys ask the model to
// highlight an entry, a double-click on one to commit it; what the model
// refuses is shown as the model has it.
class DirListView : public CoalescedListView
{
    Q_OBJECT

public:
    explicit DirListView(browser::DirList &model, QWidget *parent = nullptr);

protected:
    void publish() override;
    void mouseDoubleClicked(bool onEntry) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    // Rows run from the root down to the folder, then its subfolders, so an
    // entry's row is its index shifted by the number of ancestor rows.
    int rowOfIndex(int index) const { return m_ancestorRows + index; }
    int indexOfRow(int row) const { return row - m_ancestorRows; }
    void showHighlight();

    browser::DirList &m_model;
    int m_ancestorRows = 0;
    bool m_publishing = false;
};

} // namespace widgets
