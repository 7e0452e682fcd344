#include "reading/FolderSource.h"

#include "filesystem/Failure.h"
#include "filesystem/FileNames.h"
#include "filesystem/FolderWatch.h"
#include "filesystem/ListingCache.h"
#include "filesystem/PathRules.h"
#include "reading/PendingFolders.h"
#include "reading/ReadsInFlight.h"
#include "filesystem/Volumes.h"

#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace reading {

using namespace filesystem;

namespace {

// Relaxed, both: a count and a setting that order nothing else.
std::atomic<int> readerLimit{FolderSource::defaultReaders};
std::atomic<int> readerThreads{0};

enum class SlotState : unsigned char { Unread, Claimed, Ready, Failed, Taken };

// Bounds on what readers hold that the walk has not taken: listings of at
// most this many folders and names, about 20 bytes a name, twice that while
// they catch up with the walk. A folder larger than that alone is still read
// whole. Once at a bound, readers rest until the walk has taken a quarter,
// so they are not woken for every folder.
constexpr int maxFoldersAhead = 1024;
constexpr qsizetype maxNamesAhead = 200'000;

// How long at most the walk looks again for a folder being read before it
// sleeps.
constexpr std::chrono::microseconds spinBeforeSleeping{100};
constexpr int readerNiceness = 5;
// How long a reader that found no descriptor left waits before it tries
// again, unless a read ends first.
constexpr std::chrono::milliseconds descriptorRetry{10};

// Whether a reader's reads wait on the disk rather than work the
// processor: over a span of its reads, the processor time the thread took
// against the time the reads took. Looked at once a span, so it costs one
// system call per span, not per folder.
class DiskWaits
{
public:
    void readStarts() { m_readStart = std::chrono::steady_clock::now(); }

    // True when the span that has just ended waited more than it worked.
    bool readEnded()
    {
        m_reading += std::chrono::steady_clock::now() - m_readStart;
        if (m_reading < span)
            return false;
        const std::chrono::nanoseconds worked = threadTime() - m_workedBefore;
        const bool waited = worked < m_reading * 4 / 5;
        m_workedBefore += worked;
        m_reading = {};
        return waited;
    }

private:
    static constexpr std::chrono::milliseconds span{20};

    static std::chrono::nanoseconds threadTime()
    {
        timespec now;
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    }

    std::chrono::steady_clock::time_point m_readStart;
    std::chrono::nanoseconds m_reading{};
    std::chrono::nanoseconds m_workedBefore = threadTime();
};

// What a reader thread keeps for itself from one read to the next.
struct Reader
{
    DiskWaits diskWaits;
    StampTrust stamps;
};

int usableProcessors()
{
    cpu_set_t usable;
    return ::sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 1;
}

} // namespace

struct FolderNode::Slot
{
    std::atomic<SlotState> state{SlotState::Unread};
    // Written once by the reader that claimed the slot, before it stores
    // Ready; read by the walk after it loads Ready, and by no one else.
    std::shared_ptr<FolderNode> folder;
    std::shared_ptr<const FolderWatch> watch;
    int failure = 0;
};

FolderNode::FolderNode(QByteArray path, FolderSnapshot snapshot, std::shared_ptr<const walk_order::Place> place)
    : m_path(std::move(path))
    , m_snapshot(std::move(snapshot))
    , m_place(std::move(place))
    , m_subfolders(m_snapshot.listing->folderCount() > 0 ? std::make_unique<Slot[]>(size_t(m_snapshot.listing->folderCount()))
                                                          : nullptr)
{
}

FolderNode::~FolderNode() = default;

FolderNode::Slot *FolderNode::subfolder(int index) const
{
    return index >= 0 && index < m_snapshot.listing->folderCount() ? &m_subfolders[size_t(index)] : nullptr;
}

// Everything the walk's thread and the readers share, behind one lock but
// for the slots, which hand each folder over with a release store that the
// walk reads with an acquire load.
struct FolderSource::Reads
{
    using Frame = PendingFolders::Frame;

    // One folder a reader is to read.
    struct Claim
    {
        std::shared_ptr<FolderNode> parent; // none for the start folder
        std::shared_ptr<const OpenFolder> parentOpen; // none when the parent gave it back
        QByteArray parentMount;
        walk_order::Place place;
        FolderNode::Slot *slot = nullptr;
        qsizetype namesRead = 0; // under the lock, while read
        // How the parent opens again, when it gave its descriptor back, and
        // what that gave.
        std::optional<PendingFolders::ReopenPlan> reopen{};
        PendingFolders::Reopened reopened{};
    };

    struct Read
    {
        std::shared_ptr<FolderNode> folder; // none when the read failed
        std::shared_ptr<const OpenFolder> open;
        QByteArray mount;
        std::shared_ptr<const FolderWatch> watch;
        int failure = 0; // when none was read
    };

    Reads(QByteArray start, Reach reach, std::function<void()> arrived)
        : startPath(std::move(start))
        , reach(reach)
        // Browsing never reads on the window's thread.
        , limit(reach == Reach::Tree ? std::min(readerLimit.load(), PendingFolders::readersForThisProcess()) : 1)
        , fault(folderFaultForTesting())
        , kept(reach == Reach::Tree ? ListingCache::instance().searchBegins() : ListingCache::instance().keptFor(startPath))
        , arrived(std::move(arrived))
        , mounts(currentMounts())
        , frames(PendingFolders::budgetForThisProcess())
    {
    }

    // Set when the source is made, never changed.
    const QByteArray startPath;
    const Reach reach;
    const int limit;
    const FolderFault fault;
    const ListingCache::KeptListings kept;
    const std::function<void()> arrived;
    const MountPoints mounts;

    // Set under the lock by the walk's thread as the source stops; loaded
    // relaxed, under the lock or where a late look only costs a read.
    std::atomic<bool> stopped{false};
    FolderNode::Slot startSlot;
    // Counted up by readers as they hand folders over, down by the walk.
    // Relaxed, as `resting` and `catchingUp` below: hints of how far ahead
    // the readers are, that order nothing; a folder itself comes through
    // its slot.
    std::atomic<int> foldersAhead{0};
    std::atomic<qsizetype> namesAhead{0};

    std::mutex mutex;
    // Readers with nothing to claim wait on the first, readers in the middle
    // of a folder of many names for room to read on on the second, the walk
    // on the third. Each is woken only when what it waits for may have come,
    // and no more of them than can use it.
    std::condition_variable workToDo;
    std::condition_variable roomToReadOn;
    std::condition_variable handedOver;
    // Under the lock. The frame read from first is the last: the deepest
    // folder of the earliest subtree, as the walk enters them.
    PendingFolders frames;
    bool startClaimed = false;
    int readers = 0;
    bool walkWaits = false;
    // One claim past the bounds, for the folder the walk waits for.
    bool claimForTheWalk = false;
    // The claims being read, how many of them wait for room to read on, and
    // how many readers wait for something to claim.
    std::vector<Claim *> reading;
    int readsWaiting = 0;
    int idleReaders = 0;
    // Set by a reader that waits for the walk to take what is ahead, so the
    // walk tells it when there is room again.
    std::atomic<bool> resting{false};
    // A folder read slowly (a cold disk, a large folder) keeps its
    // subfolders unknown while the readers read on past it, until what
    // they hold fills the bound with folders the walk needs only after
    // that folder's whole tree. When the walk then waits for a folder not
    // even claimed, the readers catch up with it under twice the bound,
    // all of them at once rather than one folder at a time.
    std::atomic<bool> catchingUp{false};

    // Whether what is held lies below `share` of the bound now.
    bool below(double share) const
    {
        const double times = catchingUp.load(std::memory_order_relaxed) ? 2 : 1;
        return foldersAhead.load(std::memory_order_relaxed) < maxFoldersAhead * times * share
            && namesAhead.load(std::memory_order_relaxed) < double(maxNamesAhead) * times * share;
    }
    bool fullAhead() const { return !below(1); }
    bool roomAgain() const { return below(0.75); }

    // Under the lock: the next folder to read in the walk's order, into
    // `claim`, which stays where it is until handed over. Past the bounds
    // only the folder the walk waits for is claimed, which is the next.
    bool claimNext(Claim &claim)
    {
        if (!startClaimed) {
            startClaimed = true;
            claim = Claim{{}, {}, {}, {}, &startSlot};
        } else {
            if (frames.empty())
                return false;
            if (catchingUp.load(std::memory_order_relaxed) && foldersAhead.load(std::memory_order_relaxed) <= maxFoldersAhead / 2
                && namesAhead.load(std::memory_order_relaxed) <= maxNamesAhead / 2)
                catchingUp.store(false, std::memory_order_relaxed); // caught up: what is held is what the walk comes to next
            if (fullAhead() || (resting.load(std::memory_order_relaxed) && !roomAgain())) {
                if (!claimForTheWalk) {
                    resting.store(true, std::memory_order_relaxed);
                    return false;
                }
                claimForTheWalk = false;
            } else {
                resting.store(false, std::memory_order_relaxed);
            }
            Frame &next = frames.next();
            const int count = next.folder->listing()->folderCount();
            const int turn = next.nextTurn++;
            const std::shared_ptr<const walk_order::Place> &parentPlace = next.folder->place();
            claim = Claim{next.folder, next.open, next.mount, walk_order::Place{parentPlace, turn, parentPlace->depth + 1},
                          next.folder->subfolder(walk_order::subfolderOnTurn(turn, count))};
            if (!next.open && !next.replaced)
                claim.reopen = frames.planToReopenNext();
            claim.slot->state.store(SlotState::Claimed, std::memory_order_relaxed);
            if (next.nextTurn == count)
                frames.popNext(); // its descriptor closes once the last claim has opened its subfolder
        }
        reading.push_back(&claim);
        return true;
    }

    // Whether a reader may read on into a folder of many names: while what
    // readers hold stays within the bound, and always for the folder the walk
    // enters first of all those being read, so a folder larger than the
    // bound is read whole, one at a time.
    bool mayReadOn(Claim &claim, qsizetype namesRead)
    {
        std::unique_lock lock(mutex);
        claim.namesRead = namesRead;
        for (;;) {
            if (stopped.load(std::memory_order_relaxed))
                return false;
            qsizetype held = namesAhead.load(std::memory_order_relaxed);
            const Claim *first = reading.front();
            for (const Claim *other : reading) {
                held += other->namesRead;
                if (walk_order::entersBefore(other->place, first->place))
                    first = other;
            }
            if (first == &claim || held <= maxNamesAhead)
                return true;
            ++readsWaiting;
            resting.store(true, std::memory_order_relaxed);
            roomToReadOn.wait(lock);
            --readsWaiting;
        }
    }

    // Outside the lock: the folder opened relative to its parent, checked
    // against what was kept of it, read when it changed. A reader's read
    // (`reader` given; none when the walk reads for itself) waits first
    // while the program's other reads say so (ReadsInFlight).
    Read read(Claim &claim, Reader *reader)
    {
        try {
            const char *name = nullptr;
            QByteArray path = startPath;
            if (claim.parent) {
                const int index = walk_order::subfolderOnTurn(claim.place.turn, claim.parent->listing()->folderCount());
                name = claim.parent->listing()->folderBytes(index);
                path = posix_paths::entry(claim.parent->path(), name);
            }
            QByteArray mount = claim.parent ? mounts.holdingEntry(path, claim.parentMount) : mounts.holding(path);
            const ReadsInFlight::Read inFlight{path, mount, &stopped};
            if (reader && !ReadsInFlight::program().begin(inFlight))
                return {};
            const auto leave = qScopeGuard([&] {
                if (reader)
                    ReadsInFlight::program().end(inFlight);
            });
            if (reader)
                reader->diskWaits.readStarts();
            std::optional<OpenFolder> open = openFolder(claim, name, path);
            if (!open)
                return {};
            // Set up before the read, so no change after it goes unseen.
            std::shared_ptr<const FolderWatch> watch = reach == Reach::OneFolder ? FolderWatch::on(*open) : nullptr;
            const auto earlier = kept.constFind(path);
            StampTrust askEachTime;
            FolderSnapshot snapshot = snapshotOf(*open, path, earlier == kept.constEnd() ? nullptr : &earlier->snapshot,
                                                 reader ? reader->stamps : askEachTime, fault,
                                                 [&](qsizetype namesRead) { return mayReadOn(claim, namesRead); });
            // Only a folder with subfolders is a place others are read from.
            if (snapshot.listing->folderCount() == 0 || reach == Reach::OneFolder)
                return {std::make_shared<FolderNode>(std::move(path), std::move(snapshot), nullptr), {}, {}, std::move(watch)};
            return {std::make_shared<FolderNode>(std::move(path), std::move(snapshot),
                                                 std::make_shared<const walk_order::Place>(claim.place)),
                    std::make_shared<const OpenFolder>(std::move(*open)), std::move(mount), {}};
        } catch (const Failure &failure) {
            return {{}, {}, {}, {}, failure.number()};
        } catch (...) {
            // Whatever else keeps a folder from being read (memory running
            // out) leaves it out of the search, as one that failed.
            return {{}, {}, {}, {}, DeviceUnavailable};
        }
    }

    // Outside the lock: the folder `name` below the claim's parent, the
    // parent opened again first when it gave its descriptor back; none when
    // the parent was replaced since it was read, or the source stopped while
    // no descriptor was left. Throws Failure.
    std::optional<OpenFolder> openFolder(Claim &claim, const char *name, const QByteArray &path)
    {
        for (;;) {
            try {
                if (!claim.parent)
                    return OpenFolder::atPath(path, fault);
                if (!claim.parentOpen && claim.reopen) {
                    claim.reopened = PendingFolders::reopen(*claim.reopen);
                    claim.parentOpen = claim.reopened.back();
                    claim.reopen->from.reset(); // a descriptor the reader needs no more
                }
                if (!claim.parentOpen)
                    return std::nullopt;
                return claim.parentOpen->below(name, path, fault);
            } catch (const OutOfDescriptors &) {
                if (!waitForDescriptors())
                    return std::nullopt;
            }
        }
    }

    // Outside the lock: no descriptor was left. The pending folders give
    // theirs back, and the reader waits a moment for reads to end and free
    // theirs, while the source runs; false once it stopped.
    bool waitForDescriptors()
    {
        std::unique_lock lock(mutex);
        frames.giveBackAll();
        if (!stopped.load(std::memory_order_relaxed)) {
            ++readsWaiting;
            roomToReadOn.wait_for(lock, descriptorRetry);
            --readsWaiting;
        }
        return !stopped.load(std::memory_order_relaxed);
    }

    // Under the lock: the folder goes to the walk through its slot, and
    // its subfolders become work in their place in the walk's order.
    void handOver(const Claim &claim, Read read)
    {
        reading.erase(std::find(reading.begin(), reading.end(), &claim));
        if (readsWaiting > 0)
            roomToReadOn.notify_all(); // the first of the reads left may have changed
        if (stopped.load(std::memory_order_relaxed))
            return;
        if (claim.reopen)
            frames.keep(*claim.reopen, claim.reopened);
        if (read.folder) {
            foldersAhead.fetch_add(1, std::memory_order_relaxed);
            namesAhead.fetch_add(read.folder->listing()->nameCount(), std::memory_order_relaxed);
        }
        if (read.open) {
            frames.insert(Frame{read.folder, std::move(read.open), std::move(read.mount)});
            workToDo.notify_one(); // it wakes the next if there is more
        }
        claim.slot->folder = std::move(read.folder);
        claim.slot->watch = std::move(read.watch);
        claim.slot->failure = read.failure;
        claim.slot->state.store(claim.slot->folder ? SlotState::Ready : SlotState::Failed, std::memory_order_release);
        if (walkWaits)
            handedOver.notify_all();
        if (arrived)
            arrived(); // under the lock: the source's end waits for it
    }

    bool nothingLeft() const { return startClaimed && frames.empty() && reading.empty(); }

    // Under the lock. No bound for the program: a reader held in a read
    // of a stopped source holds no later search (ReadsInFlight).
    void addReader(const std::shared_ptr<Reads> &self)
    {
        readerThreads.fetch_add(1, std::memory_order_relaxed);
        try {
            std::thread([self] { self->work(self); }).detach();
            ++readers;
        } catch (...) {
            readerThreads.fetch_sub(1, std::memory_order_relaxed);
        }
    }

    void work(const std::shared_ptr<Reads> &self)
    {
        ::pthread_setname_np(::pthread_self(), "folder reader");
        // Where readers and the window's thread want more processors than
        // there are, the window's thread goes first: it answers the user.
        ::setpriority(PRIO_PROCESS, ::gettid(), readerNiceness);
        Reader reader;
        std::unique_lock lock(mutex);
        while (!stopped.load(std::memory_order_relaxed) && !nothingLeft()) {
            Claim claim;
            if (!claimNext(claim)) {
                ++idleReaders;
                workToDo.wait(lock);
                --idleReaders;
                continue;
            }
            if (idleReaders > 0 && !frames.empty())
                workToDo.notify_one();
            lock.unlock();
            Read done = read(claim, &reader);
            const bool waitingOnTheDisk = reader.diskWaits.readEnded();
            lock.lock();
            handOver(claim, std::move(done));
            // Reads that wait on the disk leave the processor idle: more of
            // them at once keep the disk busy, as a cold start needs.
            if (waitingOnTheDisk && readers < limit)
                addReader(self);
        }
        --readers;
        lock.unlock();
        readerThreads.fetch_sub(1, std::memory_order_relaxed);
    }
};

void FolderSource::setReaderLimit(int readers)
{
    readerLimit.store(readers, std::memory_order_relaxed);
}

int FolderSource::threadsAlive()
{
    return readerThreads.load(std::memory_order_relaxed);
}

// A start holding a NUL names no folder: it fails as it opens.
// As many readers as the program may use processors start at once: on a
// warm disk reading is processor work, and a folder of many small folders
// is read faster by two than by one while the walk takes them. More start
// as reads wait on the disk.
FolderSource::FolderSource(const QString &start, Reach reach, std::function<void()> arrived)
    : m_reads(std::make_shared<Reads>(encodeFileName(start), reach, std::move(arrived)))
{
    std::lock_guard lock(m_reads->mutex);
    for (int reader = 0; reader < std::min(m_reads->limit, usableProcessors()); ++reader)
        m_reads->addReader(m_reads);
}

FolderSource::~FolderSource()
{
    if (m_reads->reach == Reach::Tree)
        ListingCache::instance().searchEnds();
    {
        std::lock_guard lock(m_reads->mutex);
        m_reads->stopped.store(true, std::memory_order_relaxed);
        m_reads->frames.clear();
        m_reads->workToDo.notify_all();
        m_reads->roomToReadOn.notify_all();
    }
    ReadsInFlight::program().sourceStopped();
}

FolderSource::Arrival FolderSource::startFolder(std::chrono::milliseconds wait)
{
    return arrive(m_reads->startSlot, wait);
}

FolderSource::Arrival FolderSource::subfolder(const FolderNode &parent, int index, std::chrono::milliseconds wait)
{
    FolderNode::Slot *slot = parent.subfolder(index);
    return slot ? arrive(*slot, wait) : Arrival{Outcome::Failed, {}, {}, PathNotFound};
}

bool FolderSource::waitingForTheWalk() const
{
    return m_reads->resting.load(std::memory_order_relaxed);
}

FolderSource::Arrival FolderSource::arrive(FolderNode::Slot &slot, std::chrono::milliseconds wait)
{
    Reads &reads = *m_reads;
    const auto handed = [&] { return slot.state.load(std::memory_order_acquire) >= SlotState::Ready; };
    if (!handed() && reads.limit > 0 && slot.state.load(std::memory_order_relaxed) == SlotState::Claimed) {
        // On a warm disk a folder being read is read within microseconds:
        // looking again a while costs less than sleeping and being woken,
        // and giving the processor away in between lets the readers use it.
        // On a cold one it is not, and the walk soon sleeps at once.
        const auto spinUntil = std::chrono::steady_clock::now() + m_spin;
        while (!handed() && std::chrono::steady_clock::now() < spinUntil)
            std::this_thread::yield();
        m_spin = handed() ? std::min<std::chrono::nanoseconds>(m_spin * 2 + std::chrono::microseconds(1), spinBeforeSleeping)
                          : m_spin / 2;
    }
    if (!handed()) {
        std::unique_lock lock(reads.mutex);
        if (reads.limit == 0) {
            // Nothing reads ahead: the walk reads the folders it comes to
            // itself, in its own order.
            Reads::Claim claim;
            while (!handed() && reads.claimNext(claim)) {
                lock.unlock();
                Reads::Read done = reads.read(claim, nullptr);
                lock.lock();
                reads.handOver(claim, std::move(done));
            }
        } else {
            reads.walkWaits = true;
            if (reads.readers == 0)
                reads.addReader(m_reads);
            if (slot.state.load(std::memory_order_relaxed) == SlotState::Unread) {
                // Not even claimed: the readers rest at their bound, or have
                // yet to come to it. Past twice the bound, the one folder the
                // walk waits for is still read.
                reads.catchingUp.store(true, std::memory_order_relaxed);
                reads.claimForTheWalk = true;
                reads.workToDo.notify_all();
            }
            reads.handedOver.wait_for(lock, wait, handed);
            reads.walkWaits = false;
            reads.claimForTheWalk = false;
            if (!handed())
                return {};
        }
    }
    if (slot.state.load(std::memory_order_acquire) != SlotState::Ready)
        return {Outcome::Failed, {}, {}, slot.failure};
    slot.state.store(SlotState::Taken, std::memory_order_relaxed);
    std::shared_ptr<const FolderNode> folder = std::move(slot.folder);
    std::shared_ptr<const FolderWatch> watch = std::move(slot.watch);
    reads.foldersAhead.fetch_sub(1, std::memory_order_relaxed);
    reads.namesAhead.fetch_sub(folder->listing()->nameCount(), std::memory_order_relaxed);
    if (reads.resting.load(std::memory_order_relaxed) && reads.roomAgain()) {
        std::lock_guard lock(reads.mutex);
        reads.workToDo.notify_all();
        reads.roomToReadOn.notify_all();
    }
    ListingCache::instance().keep(folder->path(), folder->snapshot());
    return {Outcome::Ready, std::move(folder), std::move(watch)};
}

} // namespace reading
