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
    const FolderSnapshot snapshot = snapshotOf(folder, pathBytes, found == m_kept.constEnd() ? nullptr : &found->snapshot, fault);
    keep(pathBytes, snapshot);
    return snapshot.listing;
}

void ListingCache::keep(const QByteArray &fullPath, const FolderSnapshot &snapshot)
{
    if (const auto found = m_kept.constFind(fullPath); found != m_kept.constEnd()) {
        m_names -= found->snapshot.listing->nameCount();
        m_kept.erase(found);
    }
    const qsizetype names = snapshot.listing->nameCount();
    // A folder larger than this would push out the listings of most others.
    if (names > m_maxNames / 4)
        return;
    if (m_kept.capacity() == 0)
        m_kept.reserve(m_maxFolders); // no rehash as a search fills it
    m_kept.insert(fullPath, {snapshot, ++m_uses});
    m_names += names;
    keepWithinBounds();
}

// Once over a bound, the least recently used quarter goes at once, so the
// cost of finding it is shared by the many listings kept until the next time.
void ListingCache::keepWithinBounds()
{
    if (m_kept.size() <= m_maxFolders && m_names <= m_maxNames)
        return;
    std::vector<quint64> uses;
    uses.reserve(size_t(m_kept.size()));
    for (const Kept &kept : std::as_const(m_kept))
        uses.push_back(kept.lastUse);
    const auto cut = uses.begin() + std::ptrdiff_t(uses.size() / 4);
    std::nth_element(uses.begin(), cut, uses.end());
    const quint64 oldestKept = *cut;
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        if (it->lastUse < oldestKept) {
            m_names -= it->snapshot.listing->nameCount();
            it = m_kept.erase(it);
        } else {
            ++it;
        }
    }
}

void ListingCache::clear()
{
    m_kept.clear();
    m_names = 0;
}

} // namespace filesystem
