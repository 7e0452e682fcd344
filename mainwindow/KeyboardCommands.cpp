#include "mainwindow/SearchWindow.h"

#include "browser/ListBox.h"
#include "widgets/ListBoxView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

// Keys a desktop user expects beside Enter, which stays Search everywhere:
// Ctrl+O opens the highlighted result as a double-click does, Ctrl+C in the
// result list copies its path, F10 opens the menu.
void SearchWindow::createKeyboardCommands()
{
    auto *open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    connect(open, &QShortcut::activated, this, [this] { lstFoundFilesDblClick(); });

    auto *copy = new QShortcut(QKeySequence::Copy, lstFoundFilesView);
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this] { copyHighlightedResult(); });

    auto *menu = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menu, &QShortcut::activated, this, [this] { menuBar()->setActiveAction(mnuSettings->menuAction()); });
}

// With nothing highlighted the clipboard keeps what it held.
void SearchWindow::copyHighlightedResult()
{
    if (lstFoundFiles->ListIndex() >= 0)
        QGuiApplication::clipboard()->setText(lstFoundFiles->Text());
}
