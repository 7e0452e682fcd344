#pragma once

#include "filesystem/FolderListing.h"
#include "filesystem/OpenFolder.h"
#include "filesystem/StampTrust.h"

#include <ctime>
#include <functional>
#include <memory>

struct stat;

namespace filesystem {

// Which folder it is and when its entries last changed: equal stamps mean
// an earlier listing still holds.
struct FolderStamp
{
    FolderIdentity identity;
    timespec modified{};
    timespec changed{};

    static FolderStamp of(const struct stat &st);
    bool operator==(const FolderStamp &other) const;
};

// A folder's listing with the stamp its folder had just before the read.
struct FolderSnapshot
{
    FolderStamp stamp;
    // Changed too shortly before its read to tell from a change after it
    // on every file system: it is not trusted to hold when used again.
    bool racy = false;
    std::shared_ptr<const FolderListing> listing;

    bool freshFor(const FolderStamp &now) const { return !racy && stamp == now; }
};

// Whether a folder whose stamp shows `stamp` may still change without its
// stamp changing, for a read that began at `readStart`.
bool mayStillChangeUnseen(const timespec &stamp, const timespec &readStart);

// The open folder's snapshot: `earlier`, a snapshot of the folder at the
// same path, when it still holds on a file system whose stamps `trust`
// trusts, else a new read. Throws Failure.
FolderSnapshot snapshotOf(const OpenFolder &folder, QByteArrayView fullPath, const FolderSnapshot *earlier, StampTrust &trust,
                          const FolderFault &fault = {}, const std::function<bool(qsizetype namesRead)> &goOn = {});

} // namespace filesystem
