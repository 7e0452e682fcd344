#pragma once

#include "filesystem/FolderListing.h"

#include <QString>
#include <ctime>
#include <memory>
#include <sys/types.h>

struct stat;

namespace filesystem {

// Which folder it is and when its entries last changed: equal stamps mean
// an earlier listing still holds.
struct FolderStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};

    static FolderStamp of(const struct stat &st);
    bool operator==(const FolderStamp &other) const;
};

// A folder's listing with the stamp its folder had just before the read.
struct FolderSnapshot
{
    FolderStamp stamp;
    // Changed within the timestamp granularity of its read: a later change
    // would leave the stamp as it is, so the listing is used only once.
    bool racy = false;
    std::shared_ptr<const FolderListing> listing;

    bool freshFor(const FolderStamp &now) const { return !racy && stamp == now; }
};

// Both safe on any thread; both throw Failure when the folder cannot be read.
FolderStamp stampFolder(const QString &fullPath);
FolderSnapshot readSnapshot(const QString &fullPath, const FolderStamp &stamp);

} // namespace filesystem
