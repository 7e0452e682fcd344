#pragma once

#include "reading/FolderNode.h"
#include "reading/ReaderThreads.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace reading {

// The folders of one search, read ahead of its walk on threads of their
// own in the order the walk enters them, or the one folder the folder list
// opens. Each folder is opened relative to its opened parent. A folder read
// after the source began reflects the disk then or later, so the walk takes
// it with no system call; one read before (kept by ListingCache) is used
// again when its stamp shows it unchanged on a disk whose stamps can show
// that.
//
// Design
//
// Threads. The thread that makes a source is its walk's: only it takes
// folders (startFolder, subfolder) and destroys the source. Reader threads,
// at most `limit` (ReaderThreads), claim folders, read them and hand them
// over; two start at once where two processors may run, and a reader whose
// reads wait on the disk starts another. The walk reads for itself only
// when the limit is 0.
//
// The hand-off (Slot, in FolderNode.h). Each folder has one slot in its
// parent (the start folder one in the source), which moves once through
// Unread, Claimed (a reader, under the lock), Ready or Failed (the same
// reader, under the lock, by a release store after writing what it read)
// and Taken (the walk, after an acquire load). So only the reader that
// claimed a slot moves it from Claimed to Ready, and only the walk reads
// what it holds.
//
// The lock (Reads::mutex, SourceReads.h) covers the pending folders still
// to be claimed from (PendingFolders), the claims being read, the counts of
// readers and of waiting ones, and the walk's two flags (it waits; one
// claim may pass the bound for it). Outside it: the slots (above), the
// bound's counts (AheadBound: relaxed atomics, hints that order nothing),
// and `stopped`, set under the lock and read anywhere.
//
// Wake-ups, one condition variable for each kind of waiter:
//  - workToDo: readers with nothing to claim. Woken once for each folder
//    handed over with subfolders (a woken reader wakes the next while more
//    is left), all of them when the walk waits for a folder nobody has
//    claimed or has made room again (AheadBound::roomAgain), and as the
//    source stops.
//  - readsMayGoOn: reads in the middle of a folder, waiting for room to
//    read on (AheadBound::mayReadOn) or for a descriptor. Woken when any
//    read is handed over, when the walk has made room again, and as the
//    source stops.
//  - handedOver: the walk, waiting for one slot. Woken at each hand-over
//    while it waits.
//
// Lifetimes. The walk holds the source; the readers hold what they share
// (Reads) and the parents of their claims. The source's end waits for
// nothing: it sets `stopped`, lets go of the pending folders and wakes
// every waiter; a reader inside a read that hangs keeps what it holds until
// the read returns, then drops it and ends. A listing belongs to its
// FolderNode, shared by whoever shows it, and is never written once handed
// over. `arrived` is called under the lock, so it never runs once the
// source is gone.
//
// At the bounds. Readers stay ahead of the walk by at most 1,024 folders
// and 200,000 names (AheadBound); there they stop claiming until the walk
// has taken a quarter. A folder larger than that is read whole when it is
// the first in the walk's order of those being read; the others wait for
// room. When the walk waits for a folder nobody has claimed, the readers
// catch up under twice the bound, and one claim past it goes through for
// the walk. Descriptors stay within a share of the process's limit
// (PendingFolders); reads of a disk that hangs wait for one another, so a
// dead disk holds few threads however often it is searched (ReadsInFlight).
class FolderSource
{
public:
    // How many threads read for one search at the most; 0 reads nothing
    // ahead: the walk reads each folder itself when it comes to it.
    static constexpr int defaultReaders = reader_threads::defaultLimit;
    static void setReaderLimit(int readers);
    // Reader threads alive in the whole program, the ones still inside a
    // read for a stopped source included.
    static int threadsAlive();

    // What a source reads: a search's whole tree, or the one folder the
    // folder list opens, watched for changes from the moment it is opened.
    enum class Reach { Tree, OneFolder };

    // Starts reading the folder `start`. `arrived` is called on a reader's
    // thread, never after the source is gone, each time a folder is handed
    // over; it must not block.
    explicit FolderSource(const QString &start, Reach reach = Reach::Tree, std::function<void()> arrived = {});
    // Stops at once, waiting for nothing.
    ~FolderSource();
    FolderSource(const FolderSource &) = delete;
    FolderSource &operator=(const FolderSource &) = delete;

    enum class Outcome { Pending, Ready, Failed };
    struct Arrival
    {
        Outcome outcome = Outcome::Pending;
        std::shared_ptr<const FolderNode> folder; // when Ready
        std::shared_ptr<const filesystem::FolderWatch> watch; // the start folder's, when the reach is one folder
        int failure = 0; // when Failed: the condition, or 0 when it was handed over before
    };
    // The start folder, or the subfolder `index` (in list order) of a
    // folder this source gave, as the walk comes to it: Pending when it is
    // still being read after `wait`, so the walk can answer the window;
    // Failed when it could not be opened or read, or `index` names none.
    // Each is handed over once; asked for again, it is Failed.
    Arrival startFolder(std::chrono::milliseconds wait);
    Arrival subfolder(const FolderNode &parent, int index, std::chrono::milliseconds wait);
    // Whether the readers wait for the walk to take what they read.
    bool waitingForTheWalk() const;

    struct Reads;

private:
    Arrival arrive(Slot &slot, std::chrono::milliseconds wait);
    bool waitForSlot(Slot &slot, std::chrono::milliseconds wait);
    std::shared_ptr<Reads> m_reads;
    // How long the walk looks again for a folder being read before it
    // sleeps, as long as looking has paid.
    std::chrono::nanoseconds m_spin{std::chrono::microseconds(100)};
};

} // namespace reading
