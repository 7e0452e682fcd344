#pragma once

#include "filesystem/FolderSnapshot.h"
#include "reading/WalkOrder.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace filesystem {
class FolderWatch;
} // namespace filesystem

namespace reading {

// One folder of a search's tree as read for it: its listing, read after
// the search began, and a slot for each subfolder, where the thread that
// reads that subfolder hands it over.
class FolderNode
{
public:
    struct Slot; // what a reader hands over for one subfolder
    FolderNode(QByteArray path, filesystem::FolderSnapshot snapshot, std::shared_ptr<const walk_order::Place> place);
    ~FolderNode();
    FolderNode(const FolderNode &) = delete;
    FolderNode &operator=(const FolderNode &) = delete;

    const QByteArray &path() const { return m_path; }
    const filesystem::FolderSnapshot &snapshot() const { return m_snapshot; }
    const std::shared_ptr<const filesystem::FolderListing> &listing() const { return m_snapshot.listing; }
    // Where it stands in the walk; none for a folder without subfolders.
    const std::shared_ptr<const walk_order::Place> &place() const { return m_place; }
    // None for an index outside its subfolders.
    Slot *subfolder(int index) const;

private:
    const QByteArray m_path;
    const filesystem::FolderSnapshot m_snapshot;
    const std::shared_ptr<const walk_order::Place> m_place;
    const std::unique_ptr<Slot[]> m_subfolders; // one per subfolder, in list order
};


// The folders of one search, read ahead of its walk on threads of their own
// in the order the walk enters them, each folder opened relative to its
// opened parent. A folder read after the search began reflects the disk at
// the search or later, so the walk takes it with no system call. One that
// was read before the search (kept by ListingCache) is used again when its
// stamp shows it unchanged. The walk's thread makes and stops the source;
// readers hand over each folder whole, once, through its parent's slot for
// it, and never touch what the walk holds. They keep the folders still to
// be read from within a budget of descriptors (PendingFolders), and wait
// for the program's other reads of a disk that hangs (ReadsInFlight).
class FolderSource
{
public:
    // How many threads read for one search at the most; 0 reads nothing
    // ahead: the walk reads each folder itself when it comes to it.
    static constexpr int defaultReaders = 16;
    static void setReaderLimit(int readers);
    // Reader threads alive in the whole program, the ones still inside a
    // read for a stopped search included (ReadsInFlight bounds those).
    static int threadsAlive();

    // What a source reads: a search's whole tree, or the one folder the
    // folder list opens, watched for changes from the moment it is opened.
    enum class Reach { Tree, OneFolder };

    // Starts reading the folder `start`. `arrived` is called on a reader's
    // thread, never after the source is gone, each time a folder is handed
    // over; it must not block.
    explicit FolderSource(const QString &start, Reach reach = Reach::Tree, std::function<void()> arrived = {});
    // Stops at once, waiting for nothing: a reader inside a read (a stalled
    // disk) drops what it read when that read returns.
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
    // Whether the readers have read as far ahead as they may and wait for
    // the walk to take what they read.
    bool waitingForTheWalk() const;

    struct Reads;

private:
    Arrival arrive(FolderNode::Slot &slot, std::chrono::milliseconds wait);
    std::shared_ptr<Reads> m_reads;
    // How long the walk looks again for a folder being read before it
    // sleeps, as long as looking has paid.
    std::chrono::nanoseconds m_spin{std::chrono::microseconds(100)};
};

} // namespace reading
