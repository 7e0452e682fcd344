#pragma once

#include "filesystem/ListOrder.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <sys/types.h>
#include <vector>

namespace filesystem {

// What one directory read gives the views: the subfolders the directory
// list may show and the files the file list may filter.
struct FolderListing
{
    // Visible subfolders the user can open: no hidden names, no links to
    // folders, no mount points of virtual file systems, none whose full
    // path is too long for the system to open. Sorted by name
    // without regard to case, ties broken by the exact name.
    std::vector<QString> folders;
    // Visible regular files and links to regular files, in read order.
    std::vector<QString> files;
};

// Which folder a check found: the one opened must be that very folder, not
// whatever was put under its name in between.
struct FolderIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
};

// One directory read (readdir with its entry types; a stat only where the
// type is unknown or a link). Throws Failure when the folder cannot be read,
// also when `fullPath` names a link: a link to a folder is never entered.
// Mount points of virtual file systems come from currentMounts(), read once.
// A folder of 50,000 files takes about 12 ms, 10 of them in the kernel's
// readdir alone, so a walk is bound by the disk, not by this loop.
// With `expected`, a folder that is not that very folder fails as not found.
FolderListing readFolder(const QString &fullPath, const FolderIdentity *expected = nullptr);

// Listings of recently shown folders, checked against the folder's change
// time on every use, so a walk returning to a parent does not read it again.
// While a walk runs, folders are read ahead of it on threads of their own;
// their listings pass the same check.
class ListingCache
{
public:
    static ListingCache &instance();

    // Throws Failure when the folder cannot be read or is a link; a failed
    // read leaves nothing behind, so the next use reads the folder again.
    std::shared_ptr<const FolderListing> listing(const QString &fullPath);
    void clear();

    // Reads ahead of a walk below `start`, whose listing the walk holds,
    // until stopped.
    void startReadingAhead(const QString &start, const FolderListing &startListing);
    void stopReadingAhead();
    // False while a reading thread still reads `fullPath` after `timeout`:
    // the walk answers the window meanwhile instead of waiting in a read.
    bool readAheadSettled(const QString &fullPath, std::chrono::milliseconds timeout);
    // The benchmark compares thread counts; 0 reads nothing ahead.
    void setReadAheadThreads(int threads);

    // Tests: called with the folder before every check or read; may throw.
    void setAccessHookForTesting(std::function<void(const QString &)> hook);

private:
    ListingCache();
    ~ListingCache();
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Tests: the errno with which a chosen folder's open or read fails (0 for
// none), as on a failing disk, or a kernel folder that is refused when read
// though access() allows it. The open step runs after the folder was checked,
// so a test may also change the tree there.
enum class FolderStep { Open, Read };
void setFolderFaultForTesting(std::function<int(const QString &fullPath, FolderStep step)> fault);

} // namespace filesystem
