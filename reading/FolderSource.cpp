#include "reading/FolderSource.h"

#include "filesystem/FileNames.h"
#include "filesystem/Failure.h"
#include "filesystem/FolderWatch.h"
#include "reading/ReadsInFlight.h"
#include "reading/SourceReads.h"

#include <thread>

namespace reading {

using namespace filesystem;

namespace {

// How long at most the walk looks again for a folder being read before it
// sleeps.
constexpr std::chrono::microseconds spinBeforeSleeping{100};

} // namespace

void FolderSource::setReaderLimit(int readers)
{
    reader_threads::setLimit(readers);
}

int FolderSource::threadsAlive()
{
    return reader_threads::alive();
}

// A start holding a NUL names no folder: it fails as it opens.
FolderSource::FolderSource(const QString &start, Reach reach, std::function<void()> arrived)
    : m_reads(std::make_shared<Reads>(encodeFileName(start), reach, std::move(arrived)))
{
    std::lock_guard lock(m_reads->mutex);
    for (int reader = 0; reader < std::min(m_reads->limit, reader_threads::usableProcessors()); ++reader)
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
        m_reads->readsMayGoOn.notify_all();
    }
    ReadsInFlight::program().sourceStopped();
}

FolderSource::Arrival FolderSource::startFolder(std::chrono::milliseconds wait)
{
    return arrive(m_reads->startSlot, wait);
}

FolderSource::Arrival FolderSource::subfolder(const FolderNode &parent, int index, std::chrono::milliseconds wait)
{
    Slot *slot = parent.subfolder(index);
    return slot ? arrive(*slot, wait) : Arrival{Outcome::Failed, {}, {}, PathNotFound};
}

bool FolderSource::waitingForTheWalk() const
{
    return m_reads->bound.waitingForRoom();
}

FolderSource::Arrival FolderSource::arrive(Slot &slot, std::chrono::milliseconds wait)
{
    if (!slot.handedOver() && !waitForSlot(slot, wait))
        return {};
    Reads &reads = *m_reads;
    Slot::Taken taken = slot.take();
    if (!taken.folder)
        return {Outcome::Failed, {}, {}, taken.failure};
    reads.bound.taken(taken.folder->listing()->nameCount());
    if (reads.bound.waitingForRoom() && reads.bound.roomAgain()) {
        std::lock_guard lock(reads.mutex);
        reads.workToDo.notify_all();
        reads.readsMayGoOn.notify_all();
    }
    ListingCache::instance().keep(taken.folder->path(), taken.folder->snapshot());
    return {Outcome::Ready, std::move(taken.folder), std::move(taken.watch)};
}

// Whether the slot was handed over within `wait`.
bool FolderSource::waitForSlot(Slot &slot, std::chrono::milliseconds wait)
{
    Reads &reads = *m_reads;
    if (reads.limit > 0 && slot.state() == Slot::State::Claimed) {
        // On a warm disk a folder being read is read within microseconds:
        // looking again a while costs less than sleeping and being woken,
        // and giving the processor away in between lets the readers use it.
        // On a cold one it is not, and the walk soon sleeps at once.
        const auto spinUntil = std::chrono::steady_clock::now() + m_spin;
        while (!slot.handedOver() && std::chrono::steady_clock::now() < spinUntil)
            std::this_thread::yield();
        m_spin = slot.handedOver() ? std::min<std::chrono::nanoseconds>(m_spin * 2 + std::chrono::microseconds(1), spinBeforeSleeping)
                                   : m_spin / 2;
        if (slot.handedOver())
            return true;
    }
    std::unique_lock lock(reads.mutex);
    if (reads.limit == 0) {
        // Nothing reads ahead: the walk reads the folders it comes to
        // itself, in its own order.
        Reads::Claim claim;
        while (!slot.handedOver() && reads.claimNext(claim)) {
            lock.unlock();
            Reads::Read done = reads.read(claim, nullptr);
            lock.lock();
            reads.handOver(claim, std::move(done));
        }
        return slot.handedOver();
    }
    reads.walkWaits = true;
    if (reads.readers == 0)
        reads.addReader(m_reads);
    if (slot.state() == Slot::State::Unread) {
        // Not even claimed: the readers rest at their bound, or have yet to
        // come to it. Past twice the bound, the one folder the walk waits
        // for is still read.
        reads.bound.walkWaitsForUnclaimed();
        reads.claimForTheWalk = true;
        reads.workToDo.notify_all();
    }
    reads.handedOver.wait_for(lock, wait, [&] { return slot.handedOver(); });
    reads.walkWaits = false;
    reads.claimForTheWalk = false;
    return slot.handedOver();
}

} // namespace reading
