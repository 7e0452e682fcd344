#pragma once

#include "widgets/CoalescedUpdate.h"
#include "widgets/SnapshotListModel.h"

#include <QListView>

namespace widgets {

// A list view whose entries reach the screen at most once per interval,
// and are brought up to date before the user's click or key is mapped onto
// what is shown.
class CoalescedListView : public QListView
{
    Q_OBJECT

public:
    // Hands what is pending to the screen now: before the window is first
    // shown, and when a search ends.
    void flushPending() { m_update.flush(); }

protected:
    explicit CoalescedListView(QWidget *parent);

    SnapshotListModel &snapshot() { return m_model; }
    void requestPublish() { m_update.request(); }
    // Hands the current entries to the snapshot model.
    virtual void publish() = 0;
    // A double-click anywhere in the list; `onEntry` when it hit an entry.
    virtual void mouseDoubleClicked(bool onEntry) { Q_UNUSED(onEntry) }

    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    SnapshotListModel m_model;
    CoalescedUpdate m_update;
};

} // namespace widgets
