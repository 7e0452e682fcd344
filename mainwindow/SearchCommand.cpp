#include "mainwindow/SearchWindow.h"

#include "browser/DirList.h"
#include "browser/FileList.h"
#include "browser/FolderBrowser.h"
#include "browser/ListBox.h"
#include "browser/PatternText.h"
#include "browser/SearchLock.h"
#include "process/Process.h"
#include "search/Class1.h"
#include "widgets/BusyCursor.h"

// One walk at a time: a press while a search runs is ignored, so two walks'
// results never mix in one list.
void SearchWindow::cmdSearchClick()
{
    if (searchRunning())
        return;
    // A folder still being opened is where the user means to search,
    // unless another has been highlighted since: that one is opened.
    m_stopRequested = false;
    if (dirList->opening() && !highlightedElsewhere() && !waitForOpening()) {
        dirList->giveUpOpening();
        return;
    }
    Class1 search({*dirList, *filList, *lstFoundFiles}, [this] { return m_stopRequested || m_closing; });
    lstFoundFiles->Clear();
    if (applyNavigateFirst())
        return;
    runSearchSequence(search, txtSearchSpec->Text());
}

// Opens the highlighted folder instead of searching when the user has
// highlighted one without opening it. True when the caller must not search.
bool SearchWindow::applyNavigateFirst()
{
    const QString highlighted = dirList->List(dirList->ListIndex());
    if (dirList->Path() == highlighted)
        return false;
    openHighlightedFolder();
    return true;
}

bool SearchWindow::highlightedElsewhere() const
{
    const QString highlighted = dirList->List(dirList->ListIndex());
    return highlighted != dirList->Path() && highlighted != dirList->folderBeingOpened();
}

// Until the folder being opened is shown; false when Esc or closing the
// window gave the wait up first. The window answers meanwhile, and a
// folder the user chooses meanwhile is waited for in its place.
bool SearchWindow::waitForOpening()
{
    m_waitingForOpening = true;
    {
        const widgets::BusyCursor busy(this);
        process::waitUntil([this] { return !dirList->opening() || m_stopRequested || m_closing; });
    }
    m_waitingForOpening = false;
    return !m_stopRequested && !m_closing;
}

void SearchWindow::runSearchSequence(Class1 &search, const QString &pattern)
{
    filList->setPattern(pattern);
    if (dirList->Path().isEmpty())
        return; // no folder could be shown at all
    m_stopRequested = false;
    {
        const browser::SearchLock::Hold hold(m_browser.lock);
        const widgets::BusyCursor busy(this);
        search.DirDiver(dirList->Path(), QString());
    }
    // The directory list holds what the walk read of its folder: the file
    // list follows it without reading the folder again.
    filList->setPath(dirList->Path(), dirList->listing());
    flushViews();
}
