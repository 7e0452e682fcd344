#include "reading/SourceReads.h"

#include "filesystem/Failure.h"
#include "filesystem/FileNames.h"
#include "filesystem/FolderWatch.h"
#include "filesystem/PathRules.h"
#include "reading/ReadsInFlight.h"

#include <QScopeGuard>

#include <algorithm>

namespace reading {

using namespace filesystem;

namespace {

// How long a reader that found no descriptor left waits before it tries
// again, unless a read ends first.
constexpr std::chrono::milliseconds descriptorRetry{10};

} // namespace

FolderSource::Reads::Reads(QByteArray start, Reach reach, std::function<void()> arrived)
    : startPath(std::move(start))
    , reach(reach)
    // Browsing never reads on the window's thread.
    , limit(reach == Reach::Tree ? std::min(reader_threads::limit(), PendingFolders::readersForThisProcess()) : 1)
    , fault(folderFaultForTesting())
    , kept(reach == Reach::Tree ? ListingCache::instance().searchBegins() : ListingCache::instance().keptFor(startPath))
    , arrived(std::move(arrived))
    , mounts(currentMounts())
    , frames(PendingFolders::budgetForThisProcess())
{
}

// Past the bound only the folder the walk waits for is claimed, which is
// the next.
bool FolderSource::Reads::claimNext(Claim &claim)
{
    if (!startClaimed) {
        startClaimed = true;
        claim = Claim{{}, {}, {}, {}, &startSlot};
    } else {
        if (frames.empty() || !bound.mayClaim(claimForTheWalk))
            return false;
        Frame &next = frames.next();
        const int count = next.folder->listing()->folderCount();
        const int turn = next.nextTurn++;
        const std::shared_ptr<const walk_order::Place> &parentPlace = next.folder->place();
        claim = Claim{next.folder, next.open, next.mount, walk_order::Place{parentPlace, turn, parentPlace->depth + 1},
                      next.folder->subfolder(walk_order::subfolderOnTurn(turn, count))};
        if (!next.open && !next.replaced)
            claim.reopen = frames.planToReopenNext();
        claim.slot->claim();
        if (next.nextTurn == count)
            frames.popNext(); // its descriptor closes once the last claim has opened its subfolder
    }
    reading.push_back(&claim);
    return true;
}

bool FolderSource::Reads::mayReadOn(Claim &claim, qsizetype namesRead)
{
    std::unique_lock lock(mutex);
    claim.namesRead = namesRead;
    for (;;) {
        if (stopped.load(std::memory_order_relaxed))
            return false;
        std::vector<AheadBound::Reading> beingRead;
        beingRead.reserve(reading.size());
        for (const Claim *other : reading)
            beingRead.push_back({&other->place, other->namesRead});
        if (bound.mayReadOn({&claim.place, claim.namesRead}, beingRead))
            return true;
        ++readsWaiting;
        bound.readWaitsForRoom();
        readsMayGoOn.wait(lock);
        --readsWaiting;
    }
}

// The folder opened relative to its parent, checked against what was kept
// of it, read when it changed. A reader's read first waits while the
// program's other reads say so (ReadsInFlight).
FolderSource::Reads::Read FolderSource::Reads::read(Claim &claim, Reader *reader)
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
        // out) leaves it out, as one that failed.
        return {{}, {}, {}, {}, DeviceUnavailable};
    }
}

// Outside the lock: the folder `name` below the claim's parent, the parent
// opened again first when it gave its descriptor back; none when the parent
// was replaced since it was read, or the source stopped while no
// descriptor was left. Throws Failure.
std::optional<OpenFolder> FolderSource::Reads::openFolder(Claim &claim, const char *name, const QByteArray &path)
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

// Outside the lock: no descriptor was left. The pending folders give theirs
// back, and the reader waits a moment for reads to end and free theirs,
// while the source runs; false once it stopped.
bool FolderSource::Reads::waitForDescriptors()
{
    std::unique_lock lock(mutex);
    frames.giveBackAll();
    if (!stopped.load(std::memory_order_relaxed)) {
        ++readsWaiting;
        readsMayGoOn.wait_for(lock, descriptorRetry);
        --readsWaiting;
    }
    return !stopped.load(std::memory_order_relaxed);
}

void FolderSource::Reads::handOver(const Claim &claim, Read read)
{
    reading.erase(std::find(reading.begin(), reading.end(), &claim));
    if (readsWaiting > 0)
        readsMayGoOn.notify_all(); // the first of the reads left may have changed
    if (stopped.load(std::memory_order_relaxed))
        return;
    if (claim.reopen)
        frames.keep(*claim.reopen, claim.reopened);
    if (read.folder)
        bound.handedOver(read.folder->listing()->nameCount());
    if (read.open) {
        frames.insert(Frame{read.folder, std::move(read.open), std::move(read.mount)});
        workToDo.notify_one(); // it wakes the next if there is more
    }
    claim.slot->handOver(std::move(read.folder), std::move(read.watch), read.failure);
    if (walkWaits)
        handedOver.notify_all();
    if (arrived)
        arrived(); // under the lock: the source's end waits for it
}

// No bound for the program: a reader held in a read of a stopped source
// holds no later search (ReadsInFlight).
void FolderSource::Reads::addReader(const std::shared_ptr<Reads> &self)
{
    if (reader_threads::start([self] { self->work(self); }))
        ++readers;
}

void FolderSource::Reads::work(const std::shared_ptr<Reads> &self)
{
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
}

} // namespace reading
