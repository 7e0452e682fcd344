#include "mainwindow/SearchWindow.h"

#include "browser/DirList.h"
#include "browser/PatternText.h"
#include "process/MessageText.h"
#include "process/Process.h"
#include "settings/RememberedStore.h"

#include <QCloseEvent>

// Before any folder is shown (a remembered one on a disk that hangs, say),
// the folder being opened is the one the browser stands on.
void SearchWindow::SaveRecent()
{
    const QString folder = dirList->Path().isEmpty() ? dirList->folderBeingOpened() : dirList->Path();
    if (settings::writeRemembered(folder, txtSearchSpec->Text()) || m_saveFailureShown)
        return;
    m_saveFailureShown = true;
    process::showMessage(tr("Quorvel could not save the folder and the pattern for the next start:\n%1")
                              .arg(process::nameForMessage(settings::rememberedLocation())));
}

// Closing during a search winds the walk up at its next yield; the program
// ends with the window.
void SearchWindow::closeEvent(QCloseEvent *event)
{
    SaveRecent();
    m_closing = true;
    event->accept();
}

// The window goes before the program ends: a reader thread held by a
// hung disk keeps the process, and its connection to the display, until
// the disk answers, and the window must not stay on screen meanwhile.
void SearchWindow::cmdExitClick()
{
    SaveRecent();
    hide();
    process::endProgramAtOnce(0);
}
