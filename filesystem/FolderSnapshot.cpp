#include "filesystem/FolderSnapshot.h"

#include "filesystem/Failure.h"
#include "filesystem/FileNames.h"

#include <cerrno>
#include <sys/stat.h>

namespace filesystem {

namespace {

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool notBefore(const timespec &a, const timespec &b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec >= b.tv_nsec;
}

// A stamp in whole seconds comes from a file system that keeps no finer
// time (ext2 and ext3 with small inodes, FAT, many network shares): a
// change up to two seconds later may leave it as it is. A finer stamp
// changes with any change after the clock tick it shows.
bool mayStillChangeUnseen(const timespec &stamp, const timespec &readStart)
{
    constexpr time_t coarsestGranularity = 2;
    if (stamp.tv_nsec == 0)
        return stamp.tv_sec + coarsestGranularity > readStart.tv_sec;
    return notBefore(stamp, readStart);
}

timespec coarseNow()
{
    timespec now;
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

} // namespace

FolderStamp FolderStamp::of(const struct stat &st)
{
    return {st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
}

bool FolderStamp::operator==(const FolderStamp &other) const
{
    return device == other.device && inode == other.inode && sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

FolderStamp stampFolder(const QString &fullPath)
{
    // Not following a link: a link put in a folder's place is never entered.
    struct stat st;
    if (::lstat(encodeSystemPath(fullPath).constData(), &st) != 0)
        throw failureFromErrno(errno);
    if (!S_ISDIR(st.st_mode))
        throw failureFromErrno(ENOTDIR);
    return FolderStamp::of(st);
}

FolderSnapshot readSnapshot(const QString &fullPath, const FolderStamp &stamp)
{
    // Taken before the read: a change while reading lands in this tick or a
    // later one, and either marks the snapshot racy or alters the stamp.
    const timespec readStart = coarseNow();
    const FolderIdentity checked{stamp.device, stamp.inode};
    auto listing = std::make_shared<const FolderListing>(readFolder(fullPath, &checked));
    const bool racy = mayStillChangeUnseen(stamp.modified, readStart) || mayStillChangeUnseen(stamp.changed, readStart);
    return {stamp, racy, std::move(listing)};
}

} // namespace filesystem
