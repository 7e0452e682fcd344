#include "mainwindow/SearchWindow.h"

#include "browser/ListBox.h"

#include <QCoreApplication>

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
    helpOpener = createFileOpener();
    QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/instructions.txt");
    helpOpener->OpenPath(path);
}
