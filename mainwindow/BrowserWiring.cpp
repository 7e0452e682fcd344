#include "mainwindow/SearchWindow.h"

#include "browser/DirList.h"
#include "browser/DriveList.h"
#include "browser/FileList.h"
#include "browser/PatternText.h"
#include "filesystem/Failure.h"
#include "browser/DirListChange.h"
#include "widgets/CoalescedListView.h"
#include "widgets/PatternBoxView.h"

#include <QEvent>

// A drive that cannot be read puts the drive list back on the drive of the
// folder shown, silently; the nested run this raises ends the recovery.
void SearchWindow::drvListChange()
{
    dirList->setPath(drvList->Drive(), [this] {
        try {
            drvList->setDrive(dirList->Path());
        } catch (const filesystem::Failure &) {
            // The folder shown has no selectable drive: the drive list stays.
        }
    });
}

void SearchWindow::dirListChange()
{
    dirListChanged(*dirList, *filList);
}

// The pointer over the browser shows a folder being opened; the window
// answers meanwhile.
void SearchWindow::showOpening()
{
    if (dirList->opening())
        Picture1->setCursor(Qt::BusyCursor);
    else
        Picture1->unsetCursor();
}

void SearchWindow::dirListCommit()
{
    dirList->openHighlighted();
}

void SearchWindow::txtSearchSpecChange()
{
    filList->setPattern(txtSearchSpec->Text());
}

void SearchWindow::txtSearchSpecGotFocus()
{
    txtSearchSpecView->setSelection(0, 0);
    txtSearchSpecView->setSelection(0, int(txtSearchSpecView->text().size()));
}

// What the lists show reaches the screen on a timer; before the window is
// first shown and when a search ends, it must be there at once.
void SearchWindow::flushViews()
{
    for (widgets::CoalescedListView *view : findChildren<widgets::CoalescedListView *>())
        view->flushPending();
}

bool SearchWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearchSpecView && event->type() == QEvent::FocusIn) {
        const bool handled = QMainWindow::eventFilter(watched, event);
        txtSearchSpecGotFocus();
        return handled;
    }
    return QMainWindow::eventFilter(watched, event);
}
