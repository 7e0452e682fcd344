#include "filesystem/FolderListing.h"

#include "filesystem/FolderSnapshot.h"
#include "filesystem/ReadAhead.h"

#include "filesystem/Failure.h"
#include "filesystem/FileNames.h"
#include "filesystem/PathRules.h"
#include "filesystem/Volumes.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <list>
#include <sys/stat.h>
#include <unistd.h>

namespace filesystem {

namespace {

struct VirtualMounts
{
    QSet<QString> points;
    QSet<QString> parents; // only these folders need a look at each child
};

const VirtualMounts &virtualMounts()
{
    static const VirtualMounts mounts = [] {
        VirtualMounts loaded;
        for (const QString &point : virtualMountPoints(currentMounts())) {
            loaded.points.insert(point);
            loaded.parents.insert(posix_paths::parent(point));
        }
        return loaded;
    }();
    return mounts;
}

enum class Kind { Skip, Folder, File };

Kind kindOfMode(mode_t mode)
{
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISREG(mode))
        return Kind::File;
    return Kind::Skip;
}

// A link is listed only as what it points to when that is a file; a link to
// a folder is never a folder, so no walk can loop or leave its tree.
Kind kindBehindLink(int folderFd, const char *name)
{
    struct stat st;
    if (::fstatat(folderFd, name, &st, 0) != 0)
        return Kind::Skip;
    return S_ISREG(st.st_mode) ? Kind::File : Kind::Skip;
}

Kind kindOfEntry(int folderFd, const dirent64 *entry)
{
    switch (entry->d_type) {
    case DT_DIR:
        return Kind::Folder;
    case DT_REG:
        return Kind::File;
    case DT_LNK:
        return kindBehindLink(folderFd, entry->d_name);
    case DT_UNKNOWN: {
        // Some file systems leave the type to a stat of its own.
        struct stat st;
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return Kind::Skip;
        if (S_ISLNK(st.st_mode))
            return kindBehindLink(folderFd, entry->d_name);
        return kindOfMode(st.st_mode);
    }
    default:
        return Kind::Skip;
    }
}

bool userCanOpen(int folderFd, const char *name)
{
    return ::faccessat(folderFd, name, R_OK | X_OK, AT_EACCESS) == 0;
}

std::function<int(const QString &, FolderStep)> &folderFault()
{
    static std::function<int(const QString &, FolderStep)> fault;
    return fault;
}

void failIfFaulted(const QString &fullPath, FolderStep step)
{
    if (!folderFault())
        return;
    if (const int err = folderFault()(fullPath, step))
        throw failureFromErrno(err);
}


// Opened without following a link in the last step, so a link swapped in
// for a folder is refused rather than walked. Read with getdents64 on the
// descriptor itself: fdopendir would check it again with an fstat and two
// fcntl calls, a fifth of the system calls a walk makes for a folder with
// no entries (counted with strace on 20,000 of them).
class OpenFolder
{
public:
    OpenFolder(const QString &fullPath, const QByteArray &pathBytes, const FolderIdentity *expected)
        : m_fullPath(fullPath)
    {
        failIfFaulted(fullPath, FolderStep::Open);
        m_fd = ::open(pathBytes.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (m_fd < 0)
            throw failureFromErrno(errno);
        struct stat st;
        if (::fstat(m_fd, &st) != 0 || (expected && (st.st_dev != expected->device || st.st_ino != expected->inode))) {
            ::close(m_fd);
            throw Failure(PathNotFound);
        }
    }
    ~OpenFolder() { ::close(m_fd); }
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    int fd() const { return m_fd; }

    // Null at the end; throws when the read fails part-way.
    const dirent64 *next()
    {
        failIfFaulted(m_fullPath, FolderStep::Read);
        if (m_offset >= m_filled) {
            const ssize_t read = ::getdents64(m_fd, m_buffer, sizeof m_buffer);
            if (read < 0)
                throw failureFromErrno(errno);
            if (read == 0)
                return nullptr;
            m_filled = size_t(read);
            m_offset = 0;
        }
        const auto *entry = reinterpret_cast<const dirent64 *>(m_buffer + m_offset);
        m_offset += entry->d_reclen;
        return entry;
    }

private:
    const QString &m_fullPath;
    int m_fd = -1;
    size_t m_filled = 0;
    size_t m_offset = 0;
    alignas(dirent64) char m_buffer[32768];
};

FolderListing readCheckedFolder(const QString &fullPath, const QByteArray &pathBytes, const FolderIdentity *expected)
{
    const VirtualMounts &virtuals = virtualMounts();
    const bool mayHoldVirtualMount = virtuals.parents.contains(fullPath);

    OpenFolder folder(fullPath, pathBytes, expected);
    const int fd = folder.fd();
    // The views hand on full paths, so a subfolder whose full path the
    // system refuses as too long could never be shown.
    const qsizetype subfolderPrefixBytes = pathBytes.size() + (posix_paths::isRoot(fullPath) ? 0 : 1);
    FolderListing listing;
    while (const dirent64 *entry = folder.next()) {
        if (entry->d_name[0] == '.') // hidden, and "." and ".."
            continue;
        const Kind kind = kindOfEntry(fd, entry);
        if (kind == Kind::Skip)
            continue;
        const qsizetype nameBytes = qsizetype(std::strlen(entry->d_name));
        QString name = decodeFileName(entry->d_name, nameBytes);
        if (kind == Kind::File) {
            listing.files.push_back(std::move(name));
            continue;
        }
        if (subfolderPrefixBytes + nameBytes >= PATH_MAX || !userCanOpen(fd, entry->d_name))
            continue;
        if (mayHoldVirtualMount && virtuals.points.contains(posix_paths::entry(fullPath, name)))
            continue;
        listing.folders.push_back(std::move(name));
    }
    sortForLists(listing.folders);
    return listing;
}

} // namespace

FolderListing readFolder(const QString &fullPath, const FolderIdentity *expected)
{
    return readCheckedFolder(fullPath, encodeSystemPath(fullPath), expected);
}

void setFolderFaultForTesting(std::function<int(const QString &, FolderStep)> fault)
{
    folderFault() = std::move(fault);
}

// ---------------------------------------------------------------------------

namespace {

// Bounds on what the cache keeps: enough folders for a deep walk to find
// every ancestor again, and a cap on names so a few huge folders cannot
// hold on to a lot of memory.
constexpr qsizetype maxFolders = 4096;
constexpr qsizetype maxNames = 500'000;

qsizetype nameCount(const FolderListing &listing)
{
    return qsizetype(listing.folders.size() + listing.files.size());
}

} // namespace

struct ListingCache::Impl
{
    struct Entry
    {
        QString path;
        FolderSnapshot snapshot;
    };

    std::list<Entry> recent; // most recently used first
    QHash<QString, std::list<Entry>::iterator> byPath;
    qsizetype names = 0;
    std::function<void(const QString &)> accessHook;
    std::unique_ptr<ReadAhead> readAhead;
    int readAheadThreads = ReadAhead::defaultThreads;

    void drop(std::list<Entry>::iterator it)
    {
        names -= nameCount(*it->snapshot.listing);
        byPath.remove(it->path);
        recent.erase(it);
    }

    void keepWithinBounds()
    {
        while (recent.size() > 1 && (qsizetype(recent.size()) > maxFolders || names > maxNames))
            drop(std::prev(recent.end()));
    }

    FolderSnapshot read(const QString &fullPath, const FolderStamp &stamp)
    {
        if (readAhead) {
            if (std::optional<FolderSnapshot> ahead = readAhead->take(fullPath); ahead && ahead->freshFor(stamp))
                return std::move(*ahead);
        }
        FolderSnapshot snapshot = readSnapshot(fullPath, stamp);
        if (readAhead)
            readAhead->listedByWalk(fullPath, *snapshot.listing);
        return snapshot;
    }
};

ListingCache &ListingCache::instance()
{
    static ListingCache cache;
    return cache;
}

ListingCache::ListingCache()
    : d(std::make_unique<Impl>())
{
}

ListingCache::~ListingCache() = default;

std::shared_ptr<const FolderListing> ListingCache::listing(const QString &fullPath)
{
    if (d->accessHook)
        d->accessHook(fullPath);

    const FolderStamp stamp = stampFolder(fullPath);
    const auto found = d->byPath.constFind(fullPath);
    if (found != d->byPath.constEnd()) {
        const auto it = found.value();
        if (it->snapshot.freshFor(stamp)) {
            d->recent.splice(d->recent.begin(), d->recent, it);
            if (d->readAhead)
                d->readAhead->listedByWalk(fullPath, *it->snapshot.listing);
            return it->snapshot.listing;
        }
        d->drop(it);
    }

    FolderSnapshot snapshot = d->read(fullPath, stamp);
    auto listing = snapshot.listing;
    d->recent.push_front({fullPath, std::move(snapshot)});
    d->byPath.insert(fullPath, d->recent.begin());
    d->names += nameCount(*listing);
    d->keepWithinBounds();
    return listing;
}

void ListingCache::clear()
{
    d->recent.clear();
    d->byPath.clear();
    d->names = 0;
}

void ListingCache::startReadingAhead(const QString &start, const FolderListing &startListing)
{
    d->readAhead.reset();
    if (d->readAheadThreads > 0)
        d->readAhead = std::make_unique<ReadAhead>(start, startListing, d->readAheadThreads);
}

void ListingCache::stopReadingAhead()
{
    d->readAhead.reset();
}

bool ListingCache::readAheadSettled(const QString &fullPath, std::chrono::milliseconds timeout)
{
    return !d->readAhead || d->readAhead->settled(fullPath, timeout);
}

void ListingCache::setReadAheadThreads(int threads)
{
    d->readAheadThreads = threads;
}

void ListingCache::setAccessHookForTesting(std::function<void(const QString &)> hook)
{
    d->accessHook = std::move(hook);
}

} // namespace filesystem
