/*
 * Tracks how many folders and names readers have handed over that the walk has not yet taken, and
 * gates new claims and ongoing large reads on those counts.
 */
#include "reading/AheadBound.h"

#include "reading/WalkOrder.h"

namespace reading {

void AheadBound::handedOver(qsizetype names)
{
    m_folders.fetch_add(1, std::memory_order_relaxed);
    m_names.fetch_add(names, std::memory_order_relaxed);
}

void AheadBound::taken(qsizetype names)
{
    m_folders.fetch_sub(1, std::memory_order_relaxed);
    m_names.fetch_sub(names, std::memory_order_relaxed);
}

bool AheadBound::below(double share) const
{
    // Catching up doubles both limits: roomAgain() then needs fewer than 1024×2×0.75 = 1536
    // folders.
    const double times = m_catchingUp.load(std::memory_order_relaxed) ? 2 : 1;
    return m_folders.load(std::memory_order_relaxed) < maxFolders * times * share
        && m_names.load(std::memory_order_relaxed) < double(maxNames) * times * share;
}

bool AheadBound::mayClaim(bool &forTheWalk)
{
    // Catching up ends once both counts fall to half the plain bound, 512 folders and 100,000
    // names.
    if (m_catchingUp.load(std::memory_order_relaxed) && m_folders.load(std::memory_order_relaxed) <= maxFolders / 2
        && m_names.load(std::memory_order_relaxed) <= maxNames / 2)
        m_catchingUp.store(false, std::memory_order_relaxed); // caught up: what is held is what the walk comes to next
    // After waiting starts, claiming resumes only below three quarters of the bound. Between 75%
    // and 100%, waiting readers stay put, so they are not woken for every folder.
    if (below(1) && !(waitingForRoom() && !roomAgain())) {
        m_waitingForRoom.store(false, std::memory_order_relaxed);
        return true;
    }
    if (!forTheWalk) {
        m_waitingForRoom.store(true, std::memory_order_relaxed);
        return false;
    }
    // The walk's one pass past the bound is used up here and leaves m_waitingForRoom as it was.
    forTheWalk = false;
    return true;
}

bool AheadBound::mayReadOn(const Reading &read, const std::vector<Reading> &allBeingRead) const
{
    // Held names are those handed over plus those read so far by every read in progress.
    qsizetype held = m_names.load(std::memory_order_relaxed);
    const Reading *first = &read;
    for (const Reading &other : allBeingRead) {
        held += other.namesRead;
        if (walk_order::entersBefore(*other.place, *first->place))
            first = &other;
    }
    return first->place == read.place || held <= maxNames;
}

} // namespace reading
