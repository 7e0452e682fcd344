#include "search/Class1.h"

#include "widgets/DirList.h"
#include "filesystem/Failure.h"
#include "widgets/FileList.h"
#include "filesystem/FolderListing.h"
#include "widgets/ListBox.h"
#include "filesystem/PathRules.h"
#include "process/Process.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

const QString listFullMessage = QStringLiteral("You've filled the list box. Abandoning search...");

// How long the walk waits for a folder being read before the window gets
// its events again: well within a frame.
constexpr std::chrono::milliseconds readWaitSlice{10};

// The top call reads ahead of the whole walk, and stops that when it
// returns, however it returns.
class ReadingAhead
{
public:
    explicit ReadingAhead(const widgets::DirList &start)
    {
        if (const auto listing = start.listing())
            filesystem::ListingCache::instance().startReadingAhead(start.Path(), *listing);
    }
    ~ReadingAhead() { filesystem::ListingCache::instance().stopReadingAhead(); }
    ReadingAhead(const ReadingAhead &) = delete;
    ReadingAhead &operator=(const ReadingAhead &) = delete;
};

} // namespace

Class1::Class1(SearchViews views, std::function<bool()> stopRequested)
    : m_views(views)
    , m_stopRequested(std::move(stopRequested))
{
}

int Class1::DirDiver(const QString &NewPath, const QString &BackUp)
{
    std::optional<ReadingAhead> readingAhead;
    if (BackUp.isEmpty())
        readingAhead.emplace(m_views.dirList);
    process::yieldToEventLoop();
    if (stopRequested())
        return Abandoned;
    try {
        return walkFolder(NewPath, BackUp);
    } catch (const filesystem::Failure &failure) {
        if (failure.number() == filesystem::OutOfMemory) {
            process::showMessage(listFullMessage);
            return Abandoned;
        }
        process::showMessage(failure.description());
        process::endProgramAtOnce(1);
        return Abandoned; // reached only when a test stands in for the end
    }
}

int Class1::walkFolder(const QString &NewPath, const QString &BackUp)
{
    widgets::DirList &dirList = m_views.dirList;
    const std::shared_ptr<const filesystem::FolderListing> counted = dirList.listing();
    int childResult = Finished;
    for (int remaining = dirList.ListCount(); remaining > 0; --remaining) {
        const QString pathBeforeTurn = dirList.Path();
        dirList.setPath(NewPath);
        const int index = currentIndexOf(*counted, remaining - 1);
        if (index >= 0) {
            const QString subfolder = dirList.List(index);
            if (!waitForReadAhead(subfolder))
                return Abandoned;
            dirList.setPath(subfolder);
            const QString childPath = dirList.Path();
            childResult = DirDiver(childPath, pathBeforeTurn);
        }
        if (childResult == Abandoned)
            return Abandoned;
    }
    addOwnFiles();
    if (!BackUp.isEmpty())
        dirList.setPath(BackUp);
    return Finished;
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
    const std::shared_ptr<const filesystem::FolderListing> current = m_views.dirList.listing();
    if (current.get() == &counted)
        return countedIndex;
    const QString &name = counted.folders[size_t(countedIndex)];
    const auto found = std::lower_bound(current->folders.begin(), current->folders.end(), name, filesystem::listsBefore);
    return found != current->folders.end() && *found == name ? int(found - current->folders.begin()) : -1;
}

void Class1::addOwnFiles()
{
    const widgets::FileList &filList = m_views.filList;
    const int count = filList.ListCount();
    if (count == 0)
        return;
    const QString prefix = filesystem::native_paths::entryPrefix(m_views.dirList.Path());
    for (int index = 0; index < count; ++index)
        m_views.lstFoundFiles.AddItem(prefix + filList.List(index));
}
