#include "mainwindow/SearchWindow.h"

#include "browser/DirList.h"
#include "browser/ListBox.h"
#include "browser/PatternText.h"
#include "mainwindow/SearchRun.h"
#include "opener/Instructions.h"
#include "process/MessageText.h"
#include "process/Process.h"
#include "settings/RememberedStore.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>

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
    m_search->windUp();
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

void SearchWindow::lstFoundFilesDblClick()
{
    SaveRecent();
    foundOpener = createFileOpener();
    const QString path = lstFoundFiles->Text();
    foundOpener->OpenPath(path);
    close();
}

void SearchWindow::munInstrClick()
{
    const QString path = instructionsFilePath();
    if (const QString problem = instructionsProblem(path); !problem.isEmpty()) {
        process::showMessage(problem);
        return;
    }
    helpOpener = createFileOpener();
    helpOpener->OpenPath(path);
}

// With nothing highlighted the clipboard keeps what it held.
void SearchWindow::copyHighlightedResult()
{
    if (lstFoundFiles->ListIndex() >= 0)
        QGuiApplication::clipboard()->setText(lstFoundFiles->Text());
}
