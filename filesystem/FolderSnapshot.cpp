#include "filesystem/FolderSnapshot.h"

#include <sys/stat.h>

namespace filesystem {

namespace {

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

timespec coarseNow()
{
    timespec now;
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

} // namespace

// FAT keeps times in steps of two seconds, exFAT of ten milliseconds,
// ext2 and many network shares of one second, and a time tells nothing of
// its own step: a change later in the step of the time a folder shows
// leaves that time as it is. Only a read begun a whole coarsest step after
// it is sure to have seen every change that time stands for.
bool mayStillChangeUnseen(const timespec &stamp, const timespec &readStart)
{
    constexpr time_t coarsestStep = 2;
    return stamp.tv_sec + coarsestStep > readStart.tv_sec
        || (stamp.tv_sec + coarsestStep == readStart.tv_sec && stamp.tv_nsec > readStart.tv_nsec);
}

FolderStamp FolderStamp::of(const struct stat &st)
{
    return {{st.st_dev, st.st_ino}, st.st_mtim, st.st_ctim};
}

bool FolderStamp::operator==(const FolderStamp &other) const
{
    return identity == other.identity && sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

FolderSnapshot snapshotOf(const OpenFolder &folder, QByteArrayView fullPath, const FolderSnapshot *earlier, StampTrust &trust,
                          const FolderFault &fault, const std::function<bool(qsizetype namesRead)> &goOn)
{
    // Taken before the read: a change while reading lands in this tick or a
    // later one, and either marks the snapshot racy or alters the stamp.
    const timespec readStart = coarseNow();
    struct stat st;
    folder.status(st);
    const FolderStamp stamp = FolderStamp::of(st);
    if (earlier && earlier->freshFor(stamp) && trust.trusts(folder, stamp))
        return *earlier;
    auto listing = std::make_shared<const FolderListing>(readListing(folder, fullPath, fault, goOn));
    const bool racy = mayStillChangeUnseen(stamp.modified, readStart) || mayStillChangeUnseen(stamp.changed, readStart);
    return {stamp, racy, std::move(listing)};
}

} // namespace filesystem
