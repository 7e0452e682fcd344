#pragma once

#include <QtGlobal>
#include <atomic>
#include <vector>

namespace reading {

namespace walk_order {
struct Place;
}

// How far a source's readers may read ahead of its walk: listings of at
// most 1,024 folders and 200,000 names that the walk has not taken (about
// 20 bytes a name), twice that while they catch up with it. Once at the
// bound the readers stop claiming until the walk has taken a quarter, so
// they are not woken for every folder. A folder of more names than the
// bound is still read whole: the one the walk enters first of all those
// being read goes on past it.
//
// The counts and flags are relaxed atomics: hints of how far ahead the
// readers are, which order nothing (a folder itself comes through its
// slot). Readers count up under their source's lock; the walk counts down
// without it.
class AheadBound
{
public:
    static constexpr int maxFolders = 1024;
    static constexpr qsizetype maxNames = 200'000;

    // A reader handed a folder over; the walk took one.
    void handedOver(qsizetype names);
    void taken(qsizetype names);

    // Under the lock, as a reader is about to claim: whether it may.
    // `forTheWalk` lets exactly one claim through past the bound, the one
    // the walk waits for, and is spent by it.
    bool mayClaim(bool &forTheWalk);
    // The walk waits for a folder not even claimed: the readers rest at the
    // bound, or a slow folder left it full of folders needed only later.
    // They catch up under twice the bound until what is held is what the
    // walk comes to next.
    void walkWaitsForUnclaimed() { m_catchingUp.store(true, std::memory_order_relaxed); }

    // Whether readers wait for the walk to make room: a claim met the
    // bound, or a read of many names waits for room to read on. Both go on
    // once the walk has made enough, roomAgain().
    bool waitingForRoom() const { return m_waitingForRoom.load(std::memory_order_relaxed); }
    void readWaitsForRoom() { m_waitingForRoom.store(true, std::memory_order_relaxed); }
    bool roomAgain() const { return below(0.75); }

    // A read of a folder of many names, `namesRead` so far, goes on while
    // what is held and being read stays within the bound, and always when
    // its folder is the first the walk enters of all those being read.
    struct Reading
    {
        const walk_order::Place *place;
        qsizetype namesRead;
    };
    bool mayReadOn(const Reading &read, const std::vector<Reading> &allBeingRead) const;

private:
    bool below(double share) const;

    std::atomic<int> m_folders{0};
    std::atomic<qsizetype> m_names{0};
    std::atomic<bool> m_catchingUp{false};
    std::atomic<bool> m_waitingForRoom{false};
};

} // namespace reading
