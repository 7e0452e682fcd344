#pragma once

#include "widgets/CoalescedUpdate.h"
#include "widgets/SnapshotListModel.h"

#include <QListView>

namespace widgets {

// A list view whose entries reach the screen at most once per interval,
// and are brought up to date before the user's click or key is mapped onto
// what is shown.
//
// A click, key or mouse gesture acts only on the rows the user saw when it
// began. Input that arrives while other rows wait to be shown was aimed at
// the rows they replace, and the rest of a gesture (the moves, the release,
// the second click of a double-click and its release) is dropped once the
// rows its press was mapped onto have been replaced: otherwise the row that
// took the place under the pointer would be highlighted, dragged or opened.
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
    // The mouse gesture under way is over: its remaining events are dropped.
    void endGesture() { m_gestureRows = droppedGesture; }

    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // No press has begun a gesture here: a double-click that comes alone
    // begins one, as Qt takes it for a press.
    static constexpr int noGesture = -1;
    // The gesture's rows were replaced: the rest of it is dropped.
    static constexpr int droppedGesture = -2;

    // Brings the screen up to date; true when that replaced the rows shown.
    bool catchUp();
    // False, and the gesture dropped, when other rows were waiting to be
    // shown: the press was aimed at the rows they replace.
    bool beginGesture();
    // False once the rows the gesture began on have been replaced.
    bool gestureHolds();
    void dropGesture();

    SnapshotListModel m_model;
    CoalescedUpdate m_update;
    // Counts the times the rows shown were replaced.
    int m_rowsShown = 0;
    // m_rowsShown when the gesture under way began; it lasts past the
    // release, as a double-click's second press belongs to it.
    int m_gestureRows = noGesture;
};

} // namespace widgets
