#include "filesystem/ListingCache.h"

#include "filesystem/FileNames.h"
#include "filesystem/OpenFolder.h"

#include <algorithm>
#include <vector>

namespace filesystem {

ListingCache &ListingCache::instance()
{
    static ListingCache cache;
    return cache;
}

ListingCache::ListingCache(qsizetype maxFolders, qsizetype maxNames)
    : m_maxFolders(maxFolders)
    , m_maxNames(maxNames)
{
}

std::shared_ptr<const FolderListing> ListingCache::listing(const QString &fullPath)
{
    const QByteArray pathBytes = encodeSystemPath(fullPath);
    const FolderFault &fault = folderFaultForTesting();
    const OpenFolder folder = OpenFolder::atPath(pathBytes, fault);
    const auto found = m_kept.constFind(pathBytes);
    StampTrust trust;
    const FolderSnapshot snapshot = snapshotOf(folder, pathBytes, found == m_kept.constEnd() ? nullptr : &found->snapshot, trust, fault);
    keep(pathBytes, snapshot);
    return snapshot.listing;
}

void ListingCache::keep(const QByteArray &fullPath, const FolderSnapshot &snapshot)
{
    if (const auto found = m_kept.constFind(fullPath); found != m_kept.constEnd()) {
        m_names -= found->snapshot.listing->nameCount();
        m_usedByThisSearch -= usedByThisSearch(*found);
        m_kept.erase(found);
    }
    const qsizetype names = snapshot.listing->nameCount();
    // An empty folder reads as fast as it is checked; a folder larger than
    // this would push out the listings of most others.
    if (names == 0 || names > m_maxNames / 4 || !makeRoomFor(names))
        return;
    if (m_kept.capacity() == 0)
        m_kept.reserve(m_maxFolders); // no rehash as a search fills it
    m_kept.insert(fullPath, {snapshot, ++m_uses});
    m_names += names;
    m_usedByThisSearch += m_searching;
}

// Over a bound, a quarter goes at once, the least recently used first, so
// the cost of finding them is shared by the many listings kept until the
// next time. False when nothing may go.
bool ListingCache::makeRoomFor(qsizetype names)
{
    const auto fits = [&] { return m_kept.size() < m_maxFolders && m_names + names <= m_maxNames; };
    if (fits())
        return true;
    if (m_kept.size() == m_usedByThisSearch)
        return false;
    std::vector<quint64> uses;
    uses.reserve(size_t(m_kept.size() - m_usedByThisSearch));
    for (const Kept &kept : std::as_const(m_kept)) {
        if (!usedByThisSearch(kept))
            uses.push_back(kept.lastUse);
    }
    const auto cut = uses.begin() + std::ptrdiff_t(std::min(uses.size() - 1, size_t(m_kept.size() / 4)));
    std::nth_element(uses.begin(), cut, uses.end());
    const quint64 lastToGo = *cut;
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        if (it->lastUse <= lastToGo && !usedByThisSearch(*it)) {
            m_names -= it->snapshot.listing->nameCount();
            it = m_kept.erase(it);
        } else {
            ++it;
        }
    }
    return fits() || makeRoomFor(names);
}

ListingCache::KeptListings ListingCache::searchBegins()
{
    m_searching = true;
    m_searchBegan = m_uses;
    m_usedByThisSearch = 0;
    return m_kept;
}

void ListingCache::searchEnds()
{
    m_searching = false;
    m_usedByThisSearch = 0;
}

void ListingCache::clear()
{
    m_kept.clear();
    m_names = 0;
    m_usedByThisSearch = 0;
}

} // namespace filesystem
