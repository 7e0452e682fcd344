#include "search/Class1.h"

#include "browser/DirList.h"
#include "browser/FileList.h"
#include "browser/ListBox.h"
#include "filesystem/Failure.h"
#include "filesystem/FolderListing.h"
#include "filesystem/PathRules.h"
#include "process/Process.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

// How long the walk waits for a folder being read before the window gets
// its events again: well within a frame.
constexpr std::chrono::milliseconds readWaitSlice{10};

// The top call reads ahead of the whole walk, and stops that when it
// returns, however it returns.
class ReadingAhead
{
public:
    explicit ReadingAhead(const browser::DirList &start)
    {
        if (const auto listing = start.listing())
            filesystem::ListingCache::instance().startReadingAhead(start.Path(), *listing);
    }
    ~ReadingAhead() { filesystem::ListingCache::instance().stopReadingAhead(); }
    ReadingAhead(const ReadingAhead &) = delete;
    ReadingAhead &operator=(const ReadingAhead &) = delete;
};

} // namespace

Class1::Class1(SearchModels models, std::function<bool()> stopRequested)
    : m_models(models)
    , m_stopRequested(std::move(stopRequested))
{
}

int Class1::DirDiver(const QString &NewPath, const QString &BackUp)
{
    std::optional<ReadingAhead> readingAhead;
    if (BackUp.isEmpty())
        readingAhead.emplace(m_models.dirList);
    process::yieldToEventLoop();
    if (stopRequested())
        return Abandoned;
    try {
        return walkFolder(NewPath, BackUp);
    } catch (const filesystem::Failure &) {
        // Every move of the walk meets a folder that fails by itself, so what
        // reaches here is the result list refusing an entry.
        process::showMessage(QCoreApplication::translate("Class1", "You've filled the list box. Abandoning search..."));
        return Abandoned;
    }
}

int Class1::walkFolder(const QString &NewPath, const QString &BackUp)
{
    browser::DirList &dirList = m_models.dirList;
    const std::shared_ptr<const filesystem::FolderListing> counted = dirList.listing();
    int childResult = Finished;
    for (int remaining = dirList.ListCount(); remaining > 0; --remaining) {
        const QString pathBeforeTurn = dirList.Path();
        if (!entered(NewPath))
            break; // this folder has gone: none of its subfolders can be reached
        const int index = currentIndexOf(*counted, remaining - 1);
        if (index >= 0) {
            const QString subfolder = dirList.List(index);
            if (!waitForReadAhead(subfolder))
                return Abandoned;
            if (entered(subfolder)) {
                const QString childPath = dirList.Path();
                childResult = DirDiver(childPath, pathBeforeTurn);
            }
        }
        if (childResult == Abandoned)
            return Abandoned;
    }
    // Where the folder has gone, the lists stand on an ancestor: its files
    // are not this folder's.
    if (dirList.Path() == NewPath)
        addOwnFiles();
    // A folder to return to that has gone leaves the walk on its nearest
    // ancestor that can be shown, and the walk goes on from there.
    if (!BackUp.isEmpty())
        dirList.setPathOrNearestAncestor(BackUp);
    return Finished;
}

// A folder that cannot be entered now (gone, private, failing, a link put in
// its place) is left out silently, as one that was never listed.
bool Class1::entered(const QString &folder)
{
    try {
        m_models.dirList.setPath(folder);
        return true;
    } catch (const filesystem::Failure &) {
        return false;
    }
}

// A folder that a reading thread is reading (a stalled network mount, say)
// is waited for here, before the directory list moves, so that the window
// keeps answering and a stop request is heard; the move then finds it read.
bool Class1::waitForReadAhead(const QString &folder) const
{
    while (!filesystem::ListingCache::instance().readAheadSettled(folder, readWaitSlice)) {
        process::answerWhileWaiting();
        if (stopRequested())
            return false;
    }
    return true;
}

// Where a counted subfolder stands in the directory list now: at the index
// it was counted at while the folder's listing is the one counted. When the
// folder changed on disk during the walk, the subfolder is looked up by
// name, so none is walked twice or skipped; one that has vanished is not
// entered (-1).
int Class1::currentIndexOf(const filesystem::FolderListing &counted, int countedIndex) const
{
    const std::shared_ptr<const filesystem::FolderListing> current = m_models.dirList.listing();
    if (current.get() == &counted)
        return countedIndex;
    const QString &name = counted.folders[size_t(countedIndex)];
    const auto found = std::lower_bound(current->folders.begin(), current->folders.end(), name, filesystem::listsBefore);
    return found != current->folders.end() && *found == name ? int(found - current->folders.begin()) : -1;
}

void Class1::addOwnFiles()
{
    const browser::FileList &filList = m_models.filList;
    const int count = filList.ListCount();
    if (count == 0)
        return;
    const QString prefix = filesystem::native_paths::entryPrefix(m_models.dirList.Path());
    for (int index = 0; index < count; ++index)
        m_models.lstFoundFiles.AddItem(prefix + filList.List(index));
}
