#pragma once

// Inside the folder source: what its walk and its readers share. See the
// design note in FolderSource.h.

#include "filesystem/ListingCache.h"
#include "filesystem/OpenFolder.h"
#include "filesystem/StampTrust.h"
#include "filesystem/Volumes.h"
#include "reading/AheadBound.h"
#include "reading/FolderSource.h"
#include "reading/PendingFolders.h"
#include "reading/ReaderThreads.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace reading {

struct FolderSource::Reads
{
    using Frame = PendingFolders::Frame;

    // One folder a reader is to read, from its claim to its hand-over.
    struct Claim
    {
        std::shared_ptr<FolderNode> parent; // none for the start folder
        std::shared_ptr<const filesystem::OpenFolder> parentOpen; // none when the parent gave it back
        QByteArray parentMount;
        walk_order::Place place;
        Slot *slot = nullptr;
        qsizetype namesRead = 0; // under the lock, while read
        // How the parent opens again, when it gave its descriptor back, and
        // what that gave.
        std::optional<PendingFolders::ReopenPlan> reopen{};
        PendingFolders::Reopened reopened{};
    };

    // What a read gives to be handed over.
    struct Read
    {
        std::shared_ptr<FolderNode> folder; // none when the read failed
        std::shared_ptr<const filesystem::OpenFolder> open; // kept while its subfolders are claimed
        QByteArray mount;
        std::shared_ptr<const filesystem::FolderWatch> watch;
        int failure = 0; // when none was read
    };

    // What a reader thread keeps for itself from one read to the next.
    struct Reader
    {
        DiskWaits diskWaits;
        filesystem::StampTrust stamps;
    };

    Reads(QByteArray start, Reach reach, std::function<void()> arrived);

    // Set when the source is made, never changed.
    const QByteArray startPath;
    const Reach reach;
    const int limit;
    const filesystem::FolderFault fault;
    const filesystem::ListingCache::KeptListings kept;
    const std::function<void()> arrived;
    const filesystem::MountPoints mounts;

    // Set under the lock by the walk's thread as the source stops; loaded
    // relaxed, under the lock or where a late look only costs a read.
    std::atomic<bool> stopped{false};
    Slot startSlot;
    AheadBound bound;

    std::mutex mutex;
    std::condition_variable workToDo;
    std::condition_variable readsMayGoOn;
    std::condition_variable handedOver;
    // Under the lock. The frame read from first is the last: the deepest
    // folder of the earliest subtree, as the walk enters them.
    PendingFolders frames;
    bool startClaimed = false;
    int readers = 0;
    bool walkWaits = false;
    // One claim past the bound, for the folder the walk waits for.
    bool claimForTheWalk = false;
    // The claims being read, how many reads wait in the middle (for room to
    // read on, or for a descriptor) and how many readers for a claim.
    std::vector<Claim *> reading;
    int readsWaiting = 0;
    int idleReaders = 0;

    // Under the lock: the next folder to read in the walk's order, into
    // `claim`, which stays where it is until handed over.
    bool claimNext(Claim &claim);
    // Takes the lock: whether a read may go on into a folder of many names.
    bool mayReadOn(Claim &claim, qsizetype namesRead);
    // Outside the lock: the claimed folder, opened and read. `reader` is
    // none when the walk reads for itself.
    Read read(Claim &claim, Reader *reader);
    // Under the lock: the folder goes to the walk through its slot, and its
    // subfolders become work in their place in the walk's order.
    void handOver(const Claim &claim, Read read);
    bool nothingLeft() const { return startClaimed && frames.empty() && reading.empty(); }

    // Under the lock.
    void addReader(const std::shared_ptr<Reads> &self);

private:
    void work(const std::shared_ptr<Reads> &self);
    std::optional<filesystem::OpenFolder> openFolder(Claim &claim, const char *name, const QByteArray &path);
    bool waitForDescriptors();
};

} // namespace reading
