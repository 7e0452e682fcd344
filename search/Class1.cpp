#include "search/Class1.h"

#include "browser/DirList.h"
#include "browser/FileList.h"
#include "browser/ListBox.h"
#include "reading/FolderSource.h"
#include "filesystem/PathRules.h"
#include "reading/WalkOrder.h"
#include "process/Process.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <chrono>

namespace {

// How long the walk waits for a folder being read before the window gets
// its events again: well within a frame.
constexpr std::chrono::milliseconds readWaitSlice{10};

using reading::FolderSource;

// A folder still being read when a stop comes arrives as Pending.
template<typename Arrive>
FolderSource::Arrival arrival(Arrive arrive, const std::function<bool()> &stopRequested)
{
    for (;;) {
        FolderSource::Arrival arrived = arrive(readWaitSlice);
        if (arrived.outcome != FolderSource::Outcome::Pending)
            return arrived;
        process::answerWhileWaiting();
        if (stopRequested && stopRequested())
            return arrived;
    }
}

} // namespace

Class1::Class1(SearchModels models, std::function<bool()> stopRequested)
    : m_models(models)
    , m_stopRequested(std::move(stopRequested))
{
}

Class1::~Class1() = default;

int Class1::DirDiver(const QString &NewPath, const QString &BackUp)
{
    if (m_folders.empty())
        return searchFrom(NewPath, BackUp);
    process::yieldToEventLoop();
    if (stopRequested())
        return Abandoned;
    return walkFolder(NewPath, BackUp);
}

// The top call: the start folder as it is on disk when the search begins,
// then the walk.
int Class1::searchFrom(const QString &start, const QString &BackUp)
{
    m_source = std::make_unique<FolderSource>(start);
    const auto stopReading = qScopeGuard([this] {
        m_folders.clear();
        m_source.reset();
    });
    const FolderSource::Arrival root = arrival([this](auto wait) { return m_source->startFolder(wait); }, m_stopRequested);
    if (root.outcome == FolderSource::Outcome::Pending)
        return Abandoned;
    if (root.outcome == FolderSource::Outcome::Failed) {
        // Gone since it was shown: nothing is left to search there, and the
        // browser shows the nearest folder that still exists.
        m_models.dirList.setPathOrNearestAncestor(start);
        return Finished;
    }
    m_folders.push_back(root.folder);
    m_models.dirList.showListed(start, root.folder->listing());
    process::yieldToEventLoop();
    const int result = stopRequested() ? Abandoned : walkFolder(start, QString());
    if (result == Abandoned && stopRequested())
        m_models.dirList.showListed(start, root.folder->listing());
    // A search started with a folder to come back to (the program starts
    // none so) goes back there as a nested call would.
    if (result == Finished && !BackUp.isEmpty())
        m_models.dirList.setPathOrNearestAncestor(BackUp);
    return result;
}

// A subfolder that could not be opened or read when its turn came (gone,
// private, failing, a link put in its place) is left out silently, as one
// that was never listed.
int Class1::walkFolder(const QString &NewPath, const QString &BackUp)
{
    browser::DirList &dirList = m_models.dirList;
    const std::shared_ptr<const reading::FolderNode> folder = m_folders.back();
    // The folder as this search read it, whatever the list shows after a
    // yield.
    const filesystem::FolderListing &listing = *folder->listing();
    const int count = listing.folderCount();
    int childResult = Finished;
    for (int turn = 0; turn < count; ++turn) {
        const QString pathBeforeTurn = dirList.Path();
        dirList.showListed(NewPath, folder->listing());
        const int index = reading::walk_order::subfolderOnTurn(turn, count);
        const FolderSource::Arrival child = arrival(
            [&](auto wait) { return m_source->subfolder(*folder, index, wait); }, m_stopRequested);
        if (child.outcome == FolderSource::Outcome::Pending)
            return Abandoned;
        if (child.outcome == FolderSource::Outcome::Ready) {
            const QString childPath = filesystem::native_paths::entry(NewPath, listing.folderName(index));
            m_folders.push_back(child.folder);
            const auto leave = qScopeGuard([this] { m_folders.pop_back(); });
            dirList.showListed(childPath, child.folder->listing());
            childResult = DirDiver(childPath, pathBeforeTurn);
        }
        if (childResult == Abandoned)
            return Abandoned;
    }
    if (!addOwnFiles()) {
        process::showMessage(QCoreApplication::translate("Class1", "You've filled the list box. Abandoning search..."));
        return Abandoned;
    }
    if (!BackUp.isEmpty())
        dirList.showListed(BackUp, m_folders[m_folders.size() - 2]->listing());
    return Finished;
}

// False when the result list is full: what did not fit is not added.
bool Class1::addOwnFiles()
{
    const browser::FileList &filList = m_models.filList;
    const int count = filList.ListCount();
    if (count == 0)
        return true;
    const QString prefix = filesystem::native_paths::entryPrefix(m_models.dirList.Path());
    for (int index = 0; index < count; ++index) {
        if (!m_models.lstFoundFiles.AddItem(prefix + filList.List(index)))
            return false;
    }
    return true;
}
