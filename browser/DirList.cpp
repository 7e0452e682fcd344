#include "browser/DirList.h"

#include "browser/SearchLock.h"
#include "filesystem/Failure.h"
#include "filesystem/ListingCache.h"
#include "filesystem/PathRules.h"

#include <QDir>


namespace browser {

namespace {

std::vector<QString> ancestorsOf(const QString &folder)
{
    std::vector<QString> chain{folder};
    while (!filesystem::native_paths::isRoot(chain.back()))
        chain.push_back(filesystem::native_paths::parent(chain.back()));
    return {chain.rbegin(), chain.rend()};
}

// A folder read again (its stamp was too fresh to trust) is a change only
// when what it holds differs.
bool sameEntries(const std::shared_ptr<const filesystem::FolderListing> &a,
                 const std::shared_ptr<const filesystem::FolderListing> &b)
{
    return a == b || (a && b && *a == *b);
}

} // namespace

DirList::DirList(const SearchLock &lock, QObject *parent)
    : QObject(parent)
    , m_lock(lock)
{
    // Folders are never opened through a link, and a home folder may be
    // named through one: it is taken by the path it has on disk.
    for (const QString &start : {QDir::currentPath(), QDir(QDir::homePath()).canonicalPath(), QDir::rootPath()}) {
        try {
            setPath(start);
            return;
        } catch (const filesystem::Failure &) {
        }
    }
}

void DirList::setPath(const QString &path)
{
    if (!filesystem::native_paths::isFullPath(path))
        throw filesystem::Failure(filesystem::PathNotFound);
    const QString folder = filesystem::native_paths::normalised(path);
    show(folder, filesystem::ListingCache::instance().listing(folder), -1);
}

void DirList::showListed(const QString &folder, std::shared_ptr<const filesystem::FolderListing> listing)
{
    show(folder, std::move(listing), -1);
}

bool DirList::setPathOrNearestAncestor(const QString &path)
{
    for (QString folder = path;; folder = filesystem::native_paths::parent(folder)) {
        try {
            setPath(folder);
            return true;
        } catch (const filesystem::Failure &) {
            if (!filesystem::native_paths::isFullPath(folder) || filesystem::native_paths::isRoot(folder))
                return false;
        }
    }
}

void DirList::refresh()
{
    auto listing = filesystem::ListingCache::instance().listing(m_path);
    if (listing == m_listing)
        return;
    int highlighted = m_listIndex;
    if (highlighted >= 0)
        highlighted = listing->indexOfFolder(m_listing->folderName(highlighted));
    show(m_path, std::move(listing), highlighted);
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
    if (m_ancestors.empty())
        m_ancestors = ancestorsOf(m_path);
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
