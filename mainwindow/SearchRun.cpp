#include "mainwindow/SearchRun.h"

#include "browser/DirList.h"
#include "browser/DriveList.h"
#include "browser/FileList.h"
#include "browser/FolderBrowser.h"
#include "browser/ListBox.h"
#include "browser/PatternText.h"
#include "browser/SearchLock.h"
#include "filesystem/Failure.h"
#include "filesystem/PathRules.h"
#include "process/Process.h"
#include "search/Class1.h"
#include "widgets/BusyCursor.h"

SearchRun::SearchRun(browser::FolderBrowser &browser, QWidget &window, QObject *parent)
    : QObject(parent)
    , m_browser(browser)
    , m_window(window)
{
}

bool SearchRun::running() const
{
    return m_browser.lock.held() || m_waitingForOpening;
}

// One walk at a time: a press while a search runs is ignored, so two walks'
// results never mix in one list.
void SearchRun::press()
{
    if (running())
        return;
    // A folder still being opened is where the user means to search,
    // unless another has been highlighted since: that one is opened.
    m_stopRequested = false;
    if (m_browser.dirList.opening() && !highlightedElsewhere() && !waitForOpening()) {
        m_browser.dirList.giveUpOpening();
        return;
    }
    m_browser.lstFoundFiles.Clear();
    if (applyNavigateFirst())
        return;
    runSequence(m_browser.txtSearchSpec.Text());
}

// Esc on the splash before the load or while the folder is opened: the
// browser goes to the folder once it is read, and nothing is searched.
void SearchRun::searchRemembered(const QString &folder, const QString &pattern, std::function<void()> cannotBeOpened)
{
    const filesystem::RememberedSplit split = filesystem::native_paths::splitRemembered(folder);
    try {
        m_browser.drvList.setDrive(split.drive);
    } catch (const filesystem::Failure &) {
        cannotBeOpened();
        return;
    }
    browser::DirList &dirList = m_browser.dirList;
    dirList.setPath(split.folder, std::move(cannotBeOpened));
    if (dirList.opening() && !m_stopRequested)
        waitForOpening();
    if (dirList.Path() != filesystem::native_paths::normalised(split.folder) || m_stopRequested || applyNavigateFirst())
        return;
    runSequence(pattern);
}

bool SearchRun::highlightedElsewhere() const
{
    const browser::DirList &dirList = m_browser.dirList;
    const QString highlighted = dirList.List(dirList.ListIndex());
    return highlighted != dirList.Path() && highlighted != dirList.folderBeingOpened();
}

// Opens the highlighted folder instead of searching when the user has
// highlighted one without opening it. True when the caller must not search.
bool SearchRun::applyNavigateFirst()
{
    browser::DirList &dirList = m_browser.dirList;
    if (dirList.Path() == dirList.List(dirList.ListIndex()))
        return false;
    dirList.openHighlighted();
    return true;
}

// Until the folder being opened is shown; false when Esc or the window
// going gave the wait up first.
bool SearchRun::waitForOpening()
{
    m_waitingForOpening = true;
    {
        const widgets::BusyCursor busy(&m_window);
        process::waitUntil([this] { return !m_browser.dirList.opening() || mustStop(); });
    }
    m_waitingForOpening = false;
    return !mustStop();
}

void SearchRun::runSequence(const QString &pattern)
{
    browser::DirList &dirList = m_browser.dirList;
    browser::FileList &filList = m_browser.filList;
    filList.setPattern(pattern);
    if (dirList.Path().isEmpty())
        return; // no folder could be shown at all
    m_stopRequested = false;
    {
        Class1 search({dirList, filList, m_browser.lstFoundFiles}, [this] { return mustStop(); });
        const browser::SearchLock::Hold hold(m_browser.lock);
        const widgets::BusyCursor busy(&m_window);
        search.DirDiver(dirList.Path(), QString());
    }
    // The directory list holds what the walk read of its folder: the file
    // list follows it without reading the folder again.
    filList.setPath(dirList.Path(), dirList.listing());
    emit walked();
}
