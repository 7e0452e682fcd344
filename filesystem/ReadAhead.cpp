#include "filesystem/ReadAhead.h"

#include "filesystem/Failure.h"
#include "filesystem/PathRules.h"

#include <QHash>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace filesystem {

namespace {

std::atomic<int> runningThreads{0};

std::mutex readHookMutex;
std::function<void(const QString &)> readHook;

void callReadHook(const QString &fullPath)
{
    std::function<void(const QString &)> hook;
    {
        std::lock_guard lock(readHookMutex);
        hook = readHook;
    }
    if (hook)
        hook(fullPath);
}

FolderSnapshot readStampedFolder(const QString &fullPath)
{
    return readSnapshot(fullPath, stampFolder(fullPath));
}

qsizetype nameCount(const FolderListing &listing)
{
    return qsizetype(listing.folders.size() + listing.files.size());
}

// A folder's place in the walk: the turn on which the walk enters it in
// each folder from the start down. The walk enters the last listed
// subfolder on its first turn, so subfolder i of n gets turn n - 1 - i; and
// comparing the turns in order is comparing places in the walk.
using WalkPlace = std::vector<int>;

struct Subfolder
{
    QString path;
    WalkPlace place;
};

// Made outside the lock: the paths and places of a listing's subfolders.
std::vector<Subfolder> subfoldersOf(const QString &folder, const WalkPlace &place, const FolderListing &listing)
{
    const int count = int(listing.folders.size());
    std::vector<Subfolder> subfolders;
    subfolders.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        WalkPlace childPlace = place;
        childPlace.push_back(count - 1 - i);
        subfolders.push_back({native_paths::entry(folder, listing.folders[size_t(i)]), std::move(childPlace)});
    }
    return subfolders;
}

} // namespace

struct ReadAhead::Shared
{
    enum class State { Waiting, Reading, Ready, Claimed };

    struct Item
    {
        explicit Item(QString fullPath, State initial = State::Waiting)
            : path(std::move(fullPath))
            , state(initial)
        {
        }

        QString path;
        State state;
        bool subfoldersQueued = false;
        std::optional<FolderSnapshot> snapshot;
        qsizetype names = 0;
    };
    using Items = std::map<WalkPlace, Item>;
    using ItemRef = Items::iterator;
    struct ByPlace
    {
        bool operator()(ItemRef a, ItemRef b) const { return a->first < b->first; }
    };

    explicit Shared(Reader readFolder)
        : reader(std::move(readFolder))
    {
    }

    const Reader reader;
    std::mutex mutex;
    std::condition_variable workToDo;  // reading threads wait on it
    std::condition_variable readEnded; // the walk waits on it
    bool stopped = false;
    // Every folder at or after the walk's place that the read-ahead knows.
    Items items;
    QHash<QString, ItemRef> byPath;
    std::set<ItemRef, ByPlace> waiting;
    std::set<ItemRef, ByPlace> ready;
    qsizetype readyNames = 0;
    bool resting = false;

    // All under the lock.
    void queue(std::vector<Subfolder> subfolders)
    {
        const bool walkPlaceKnown = !items.empty();
        bool queued = false;
        for (Subfolder &subfolder : subfolders) {
            if (byPath.contains(subfolder.path))
                continue;
            // The walk has passed this place: it came by another listing.
            if (walkPlaceKnown && subfolder.place < items.begin()->first)
                continue;
            const auto [it, inserted] = items.try_emplace(std::move(subfolder.place), subfolder.path);
            if (!inserted)
                continue;
            byPath.insert(it->second.path, it);
            waiting.insert(it);
            queued = true;
        }
        if (queued)
            workToDo.notify_all();
    }

    void unready(ItemRef it)
    {
        const bool wasFull = full();
        ready.erase(it);
        readyNames -= it->second.names;
        it->second.names = 0;
        it->second.snapshot.reset();
        if (wasFull && !full())
            workToDo.notify_all();
    }

    void forget(ItemRef it)
    {
        if (it->second.state == State::Ready)
            unready(it);
        waiting.erase(it);
        byPath.remove(it->second.path);
        items.erase(it);
    }

    // The walk is at `it`: every place before it is behind the walk for good.
    void dropBefore(ItemRef it)
    {
        while (items.begin() != it)
            forget(items.begin());
    }

    // Once full, the threads rest until the walk has taken a quarter of the
    // bound, so they are not woken for every folder it takes.
    bool full()
    {
        if (ready.empty())
            return false;
        if (qsizetype(ready.size()) >= maxFoldersAhead || readyNames >= maxNamesAhead)
            resting = true;
        else if (qsizetype(ready.size()) <= maxFoldersAhead * 3 / 4 && readyNames <= maxNamesAhead * 3 / 4)
            resting = false;
        return resting;
    }

    // The walk is at `it`: what lies before is dropped, and the folder is
    // the walk's own from now on; its snapshot is handed over when ready.
    std::optional<FolderSnapshot> arrive(ItemRef it)
    {
        dropBefore(it);
        Item &item = it->second;
        std::optional<FolderSnapshot> snapshot;
        if (item.state == State::Ready) {
            snapshot = std::move(item.snapshot);
            unready(it);
        }
        waiting.erase(it);
        item.state = State::Claimed;
        return snapshot;
    }

    // The next folder to read, or none while full. When full, a folder the
    // walk comes to before every ready one (queued late, as its parent was
    // read after later folders) displaces the furthest ready one, so the
    // walk does not read it itself; the displaced one is read again later.
    std::optional<ItemRef> nextToRead()
    {
        if (waiting.empty())
            return std::nullopt;
        const ItemRef first = *waiting.begin();
        if (full()) {
            if (!(first->first < (*ready.begin())->first))
                return std::nullopt;
            const ItemRef furthest = *ready.rbegin();
            unready(furthest);
            furthest->second.state = State::Waiting;
            waiting.insert(furthest);
        }
        waiting.erase(first);
        first->second.state = State::Reading;
        return first;
    }

    void work()
    {
        std::unique_lock lock(mutex);
        while (!stopped) {
            const std::optional<ItemRef> next = nextToRead();
            if (!next) {
                workToDo.wait(lock);
                continue;
            }
            const QString path = (*next)->second.path;
            const WalkPlace place = (*next)->first;
            lock.unlock();
            std::optional<FolderSnapshot> snapshot;
            std::vector<Subfolder> subfolders;
            try {
                callReadHook(path);
                snapshot = reader(path);
                subfolders = subfoldersOf(path, place, *snapshot->listing);
            } catch (const Failure &) {
                // The walk reads it itself and meets the failure there.
            }
            lock.lock();
            if (stopped)
                break;
            const auto found = byPath.constFind(path);
            if (found == byPath.constEnd() || found.value()->second.state != State::Reading)
                continue; // the walk has passed it, or took it over
            const ItemRef it = found.value();
            if (!snapshot) {
                it->second.state = State::Claimed;
                readEnded.notify_all();
                continue;
            }
            it->second.state = State::Ready;
            it->second.names = nameCount(*snapshot->listing);
            it->second.snapshot = std::move(snapshot);
            ready.insert(it);
            readyNames += it->second.names;
            readEnded.notify_all();
            if (!it->second.subfoldersQueued) {
                it->second.subfoldersQueued = true;
                queue(std::move(subfolders));
            }
        }
    }
};

ReadAhead::ReadAhead(const QString &start, const FolderListing &startListing, int threads, Reader reader)
    : m_shared(std::make_shared<Shared>(reader ? std::move(reader) : Reader(readStampedFolder)))
{
    {
        std::lock_guard lock(m_shared->mutex);
        const auto it = m_shared->items.try_emplace(WalkPlace{}, start, Shared::State::Claimed).first;
        m_shared->byPath.insert(start, it);
    }
    listedByWalk(start, startListing);
    for (int i = 0; i < threads; ++i) {
        ++runningThreads;
        std::thread([shared = m_shared] {
            shared->work();
            --runningThreads;
        }).detach();
    }
}

ReadAhead::~ReadAhead()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->stopped = true;
    m_shared->waiting.clear();
    m_shared->ready.clear();
    m_shared->byPath.clear();
    m_shared->items.clear();
    m_shared->workToDo.notify_all();
    m_shared->readEnded.notify_all();
}

std::optional<FolderSnapshot> ReadAhead::take(const QString &fullPath)
{
    std::lock_guard lock(m_shared->mutex);
    const auto found = m_shared->byPath.constFind(fullPath);
    if (found == m_shared->byPath.constEnd())
        return std::nullopt;
    return m_shared->arrive(found.value());
}

void ReadAhead::listedByWalk(const QString &fullPath, const FolderListing &listing)
{
    // The walk shows a folder several times in a row (the directory list,
    // the file list following it, the turn's return to it).
    if (fullPath == m_lastListed)
        return;
    m_lastListed = fullPath;
    WalkPlace place;
    {
        std::lock_guard lock(m_shared->mutex);
        const auto found = m_shared->byPath.constFind(fullPath);
        if (found == m_shared->byPath.constEnd())
            return;
        m_shared->arrive(found.value());
        if (found.value()->second.subfoldersQueued)
            return;
        place = found.value()->first;
    }
    std::vector<Subfolder> subfolders = subfoldersOf(fullPath, place, listing);
    std::lock_guard lock(m_shared->mutex);
    const auto found = m_shared->byPath.constFind(fullPath);
    if (found == m_shared->byPath.constEnd() || found.value()->second.subfoldersQueued)
        return;
    found.value()->second.subfoldersQueued = true;
    m_shared->queue(std::move(subfolders));
}

bool ReadAhead::settled(const QString &fullPath, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_shared->mutex);
    return m_shared->readEnded.wait_for(lock, timeout, [&] {
        const auto found = m_shared->byPath.constFind(fullPath);
        return found == m_shared->byPath.constEnd() || found.value()->second.state != Shared::State::Reading;
    });
}

int ReadAhead::runningThreadsForTesting()
{
    return runningThreads;
}

void ReadAhead::setReadHookForTesting(std::function<void(const QString &)> hook)
{
    std::lock_guard lock(readHookMutex);
    readHook = std::move(hook);
}

} // namespace filesystem
