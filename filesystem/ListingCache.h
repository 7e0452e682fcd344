#pragma once

#include "filesystem/FolderSnapshot.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

namespace filesystem {

// Listings of folders shown or searched before, each with the stamp its
// folder had when read, so a folder shown again, or searched again, is
// not read again while its stamp shows it unchanged. Used on the window's
// thread only; readers get a copy of what they may use that nothing
// changes, and check it against the disk themselves.
class ListingCache
{
public:
    struct Kept
    {
        FolderSnapshot snapshot;
        quint64 lastUse = 0;
    };
    // By full path as the bytes system calls take.
    using KeptListings = QHash<QByteArray, Kept>;

    // Bounds on what the program's cache keeps: the listings of a large
    // tree's folders, a few megabytes of names, none so large that it would
    // push out most of the others.
    static constexpr qsizetype defaultMaxFolders = 32768;
    static constexpr qsizetype defaultMaxNames = 262144;

    static ListingCache &instance();
    explicit ListingCache(qsizetype maxFolders = defaultMaxFolders, qsizetype maxNames = defaultMaxNames);

    // A listing a reader read, kept for the browser and the next search.
    void keep(const QByteArray &fullPath, const FolderSnapshot &snapshot);
    // A search begins and gets what is kept now, for its readers. Until it
    // ends, room is made only by letting go of listings it has not used: a
    // search over more folders than the cache holds keeps its first ones
    // for the next search, rather than push them out for its last.
    KeptListings searchBegins();
    void searchEnds();
    // What is kept of one folder, for a reader that reads it alone.
    KeptListings keptFor(const QByteArray &fullPath) const;
    void clear();

private:
    bool makeRoomFor(qsizetype names);
    bool usedByThisSearch(const Kept &kept) const { return m_searching && kept.lastUse > m_searchBegan; }

    const qsizetype m_maxFolders;
    const qsizetype m_maxNames;
    KeptListings m_kept;
    qsizetype m_names = 0;
    quint64 m_uses = 0;
    bool m_searching = false;
    quint64 m_searchBegan = 0;
    qsizetype m_usedByThisSearch = 0;
};

} // namespace filesystem
