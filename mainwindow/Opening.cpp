/*
 * A double-click on a result saves recent state, opens the highlighted path through a new file
 * opener and closes the window. The Instructions command shows any problem with the instructions
 * file, or else opens it.
 */
#include "mainwindow/SearchWindow.h"

#include "browser/ListBox.h"
#include "opener/Instructions.h"
#include "process/Process.h"

void SearchWindow::lstFoundFilesDblClick()
{
    SaveRecent();
    foundOpener = createFileOpener();
    QString path = lstFoundFiles->Text();
    foundOpener->OpenPath(path);
    close();
}

void SearchWindow::munInstrClick()
{
    QString path = instructionsFilePath();
    if (const QString problem = instructionsProblem(path); !problem.isEmpty()) {
        process::showMessage(problem);
        return;
    }
    helpOpener = createFileOpener();
    helpOpener->OpenPath(path);
}
