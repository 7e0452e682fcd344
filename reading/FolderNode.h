#pragma once

#include "filesystem/FolderSnapshot.h"
#include "reading/WalkOrder.h"

#include <QByteArray>
#include <atomic>
#include <memory>

namespace filesystem {
class FolderWatch;
} // namespace filesystem

namespace reading {

class FolderNode;

// Where one folder is handed over from the reader that read it to the walk,
// once: the only place the two meet. Its state moves
//   Unread -> Claimed      claim(): a reader, under its source's lock
//   Claimed -> Ready/Failed handOver(): the same reader, which wrote what it
//                          read just before, with a release store
//   Ready/Failed -> Taken  take(): the walk, after an acquire load, moving
//                          the folder out
// so one thread writes what a slot holds and one reads it, in that order.
class Slot
{
public:
    enum class State : unsigned char { Unread, Claimed, Ready, Failed, Taken };

    struct Taken
    {
        std::shared_ptr<const FolderNode> folder; // none when it failed
        std::shared_ptr<const filesystem::FolderWatch> watch;
        int failure = 0; // the condition it failed with; 0 when taken before
    };

    // Relaxed: who reads it does so under the lock or only to choose a wait.
    State state() const { return m_state.load(std::memory_order_relaxed); }
    // Acquire: once true, what the reader wrote is there to take.
    bool handedOver() const { return m_state.load(std::memory_order_acquire) >= State::Ready; }

    void claim() { m_state.store(State::Claimed, std::memory_order_relaxed); }
    void handOver(std::shared_ptr<FolderNode> folder, std::shared_ptr<const filesystem::FolderWatch> watch, int failure);
    // Once handedOver(); a second take finds nothing.
    Taken take();

private:
    std::atomic<State> m_state{State::Unread};
    std::shared_ptr<FolderNode> m_folder;
    std::shared_ptr<const filesystem::FolderWatch> m_watch;
    int m_failure = 0;
};

// One folder as read: its listing, read after its source began, where it
// stands in the walk, and a slot for each subfolder. Immutable but for the
// slots, so any thread may hold it.
class FolderNode
{
public:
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

} // namespace reading
