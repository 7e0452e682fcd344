#include "browser/DirList.h"

#include "browser/SearchLock.h"
#include "reading/FolderSource.h"
#include "filesystem/PathRules.h"

#include <QDir>

#include <chrono>

namespace browser {

namespace {

// The folder itself first, the root last.
std::vector<QString> folderAndAncestors(const QString &folder)
{
    std::vector<QString> chain{folder};
    while (!filesystem::native_paths::isRoot(chain.back()))
        chain.push_back(filesystem::native_paths::parent(chain.back()));
    return chain;
}

// Where the list starts. Folders are never opened through a link, so a
// home folder named through one gives way to the root.
std::vector<QString> startFolders()
{
    return {QDir::currentPath(), QDir::homePath(), QDir::rootPath()};
}

// A folder read again (its stamp was too fresh to trust) is a change only
// when what it holds differs.
bool sameEntries(const std::shared_ptr<const filesystem::FolderListing> &a,
                 const std::shared_ptr<const filesystem::FolderListing> &b)
{
    return a == b || (a && b && *a == *b);
}

} // namespace

// Candidates are read one after the other, each by a source of its own,
// until one can be shown.
struct DirList::Read
{
    bool opening = false; // else a refresh
    std::vector<QString> candidates;
    size_t candidate = 0;
    std::function<void()> whenFailed;
    std::unique_ptr<reading::FolderSource> source;
};

DirList::DirList(const SearchLock &lock, QObject *parent)
    : QObject(parent)
    , m_lock(lock)
{
    startReading(true, startFolders(), {});
}

DirList::~DirList() = default;

void DirList::setPath(const QString &path, std::function<void()> whenFailed)
{
    if (!filesystem::native_paths::isFullPath(path)) {
        giveUpOpening();
        if (whenFailed)
            whenFailed();
        return;
    }
    const QString folder = filesystem::native_paths::normalised(path);
    if (folder == m_path) {
        giveUpOpening();
        return;
    }
    startReading(true, {folder}, std::move(whenFailed));
}

void DirList::setPathOrNearestAncestor(const QString &path)
{
    if (!filesystem::native_paths::isFullPath(path))
        return;
    startReading(true, folderAndAncestors(filesystem::native_paths::normalised(path)), {});
}

void DirList::openHighlighted()
{
    setPath(List(m_listIndex), [this] { refresh(); });
}

void DirList::refresh()
{
    if (m_read || m_path.isEmpty())
        return; // what is being read shows the disk as it is now
    startReading(false, folderAndAncestors(m_path), {});
}

bool DirList::opening() const
{
    return m_read && m_read->opening;
}

QString DirList::folderBeingOpened() const
{
    return opening() ? m_read->candidates[m_read->candidate] : QString();
}

void DirList::giveUpOpening()
{
    if (!opening())
        return;
    endRead(true);
    showSomeFolder();
}

// Before any folder has been shown, one that was given up or could not be
// shown leaves the list where it starts.
void DirList::showSomeFolder()
{
    if (m_path.isEmpty() && !m_read)
        startReading(true, startFolders(), {});
}

void DirList::startReading(bool opening, std::vector<QString> candidates, std::function<void()> whenFailed)
{
    const bool wasOpening = this->opening();
    m_read = std::make_unique<Read>(Read{opening, std::move(candidates), 0, std::move(whenFailed), nullptr});
    readCandidate();
    if (this->opening() != wasOpening)
        emit openingChanged();
}

void DirList::readCandidate()
{
    // The notice comes from a reader's thread; the read is taken on this
    // one. A notice for a read given up since finds another, or none.
    m_read->source = std::make_unique<reading::FolderSource>(
        m_read->candidates[m_read->candidate], reading::FolderSource::Reach::OneFolder,
        [this] { QMetaObject::invokeMethod(this, &DirList::takeRead, Qt::QueuedConnection); });
}

void DirList::takeRead()
{
    if (!m_read)
        return;
    reading::FolderSource::Arrival read = m_read->source->startFolder(std::chrono::milliseconds(0));
    if (read.outcome == reading::FolderSource::Outcome::Pending)
        return;
    if (read.outcome == reading::FolderSource::Outcome::Failed) {
        if (++m_read->candidate < m_read->candidates.size()) {
            readCandidate();
            return;
        }
        const std::function<void()> whenFailed = std::move(m_read->whenFailed);
        endRead(m_read->opening);
        if (whenFailed)
            whenFailed();
        showSomeFolder();
        return;
    }
    const QString folder = m_read->candidates[m_read->candidate];
    const bool wasOpening = m_read->opening;
    int highlighted = -1;
    if (!wasOpening && folder == m_path && m_listIndex >= 0)
        highlighted = read.folder->listing()->indexOfFolder(m_listing->folderName(m_listIndex));
    m_read.reset();
    setWatch(std::move(read.watch));
    show(folder, read.folder->listing(), highlighted);
    if (wasOpening)
        emit openingChanged();
}

void DirList::endRead(bool wasOpening)
{
    m_read.reset();
    if (wasOpening)
        emit openingChanged();
}

void DirList::showListed(const QString &folder, std::shared_ptr<const filesystem::FolderListing> listing)
{
    if (m_read && !m_read->opening)
        m_read.reset(); // the walk shows what its search read
    if (folder != m_path)
        setWatch({});
    show(folder, std::move(listing), -1);
}

void DirList::setWatch(std::shared_ptr<const filesystem::FolderWatch> watch)
{
    if (watch == m_watch)
        return;
    m_watch = std::move(watch);
    emit watchChanged();
}

void DirList::show(const QString &folder, std::shared_ptr<const filesystem::FolderListing> listing, int listIndex)
{
    const bool changed = folder != m_path || !sameEntries(listing, m_listing);
    const bool highlightMoved = listIndex != m_listIndex;
    if (folder != m_path)
        m_ancestors.clear();
    m_path = folder;
    // The same entries read again: the one already held stays, so the
    // views share one copy of a folder of many names rather than two.
    if (changed)
        m_listing = std::move(listing);
    m_listIndex = listIndex;
    if (changed || highlightMoved)
        emit shownChanged();
    if (changed && m_changeHandler)
        m_changeHandler();
}

int DirList::ListCount() const
{
    return m_listing ? m_listing->folderCount() : 0;
}

const std::vector<QString> &DirList::ancestors() const
{
    if (m_ancestors.empty() && !m_path.isEmpty()) {
        const std::vector<QString> upwards = folderAndAncestors(m_path);
        m_ancestors.assign(upwards.rbegin(), upwards.rend());
    }
    return m_ancestors;
}

bool DirList::isValidIndex(int index) const
{
    return index < ListCount() && (index >= 0 || index >= -depth());
}

QString DirList::List(int index) const
{
    if (!isValidIndex(index))
        return {};
    if (index < 0)
        return ancestors()[size_t(depth() + index)];
    return filesystem::native_paths::entry(m_path, m_listing->folderName(index));
}

void DirList::setListIndex(int index)
{
    if (!isValidIndex(index) || index == m_listIndex)
        return;
    m_listIndex = index;
    emit shownChanged();
}

bool DirList::userHighlight(int index)
{
    if (m_lock.held())
        return false;
    setListIndex(index);
    return true;
}

bool DirList::userCommit()
{
    if (m_lock.held())
        return false;
    if (m_commitHandler)
        m_commitHandler();
    return true;
}

} // namespace browser
