#pragma once

#include "filesystem/FolderSnapshot.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace filesystem {

// Reads folders ahead of a walk on a few threads of its own, in the order
// the walk visits them: depth first, a folder's last listed subfolder first.
// It reads only the subfolders of listings it has (its own reads and those
// the walk reports), so it follows every rule of readFolder: no hidden
// folders, no links, no virtual file systems, nothing unopenable.
// Everything but the reads runs on the walk's thread.
class ReadAhead
{
public:
    // Stamps and reads one folder (stampFolder, then readSnapshot) on a
    // reading thread; throws Failure when the folder cannot be read.
    using Reader = std::function<FolderSnapshot(const QString &fullPath)>;

    // Folders read and not yet taken by the walk, and the names they hold:
    // about 100 bytes a name, so the read-ahead holds at most some 20 MiB of
    // listings, one folder larger than that alone. Folders found and not
    // yet read are kept as paths only.
    static constexpr int maxFoldersAhead = 1024;
    static constexpr qsizetype maxNamesAhead = 200'000;
    static constexpr int defaultThreads = 4;

    // Starts reading below `start`, whose listing the walk holds.
    ReadAhead(const QString &start, const FolderListing &startListing, int threads = defaultThreads, Reader reader = {});
    // Stops at once: nothing more is read; a thread inside a read (a stalled
    // folder) ends when that read returns, and its listing is dropped.
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    // The walk arrives at `fullPath`: everything before it in the walk's
    // order is dropped, and the folder's snapshot is handed over when ready.
    // Otherwise the walk reads the folder itself, and no thread starts it.
    std::optional<FolderSnapshot> take(const QString &fullPath);
    // The walk holds `listing` of `fullPath` from elsewhere (the listing
    // cache, its own read): the walk arrives there as with take, and the
    // read-ahead continues below it.
    void listedByWalk(const QString &fullPath, const FolderListing &listing);
    // Whether a thread is reading `fullPath` now; waits at most `timeout`
    // for that read to end. False when it still reads.
    bool settled(const QString &fullPath, std::chrono::milliseconds timeout);

    // Tests: reading threads alive in the whole program, and a hook every
    // reading thread calls with the folder before reading it (may block).
    static int runningThreadsForTesting();
    static void setReadHookForTesting(std::function<void(const QString &)> hook);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    QString m_lastListed;
};

} // namespace filesystem
