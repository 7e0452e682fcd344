#pragma once

#include "filesystem/ListOrder.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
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

// One directory read (readdir with its entry types; a stat only where the
// type is unknown or a link). Throws Failure when the folder cannot be read.
// Mount points of virtual file systems come from currentMounts(), read once.
// A folder of 50,000 files takes about 12 ms, 10 of them in the kernel's
// readdir alone, so a walk is bound by the disk, not by this loop.
FolderListing readFolder(const QString &fullPath);

// Listings of recently shown folders, checked against the folder's change
// time on every use, so a walk returning to a parent does not read it again.
// While a walk runs, folders are read ahead of it on threads of their own;
// their listings pass the same check.
class ListingCache
{
public:
    static ListingCache &instance();

    // Throws Failure when the folder cannot be read.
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

} // namespace filesystem
