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
    struct stat st;
    if (::stat(encodeFileName(fullPath).constData(), &st) != 0)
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
    auto listing = std::make_shared<const FolderListing>(readFolder(fullPath));
    const bool racy = notBefore(stamp.modified, readStart) || notBefore(stamp.changed, readStart);
    return {stamp, racy, std::move(listing)};
}

} // namespace filesystem
