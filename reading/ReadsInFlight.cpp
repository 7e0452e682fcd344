#include "reading/ReadsInFlight.h"

#include <algorithm>

namespace reading {


namespace {

// Relaxed: a source's flag is set before sourceStopped() takes the mutex,
// and read here only under it, so the mutex orders the two.
bool stopped(const ReadsInFlight::Read &read)
{
    return read.sourceStopped->load(std::memory_order_relaxed);
}

} // namespace

ReadsInFlight &ReadsInFlight::program()
{
    // Never destroyed: a reader may still be inside a read as the program ends.
    static ReadsInFlight *const registry = new ReadsInFlight;
    return *registry;
}

bool ReadsInFlight::mayBegin(const Read &read) const
{
    std::lock_guard lock(m_mutex);
    return mayBeginLocked(read);
}

bool ReadsInFlight::mayBeginLocked(const Read &read) const
{
    int onItsMount = 0;
    bool leftByAStoppedSource = false;
    for (const Read *other : m_reads) {
        if (other->folder == read.folder)
            return false;
        if (other->mount == read.mount) {
            ++onItsMount;
            leftByAStoppedSource = leftByAStoppedSource || stopped(*other);
        }
    }
    return !leftByAStoppedSource || onItsMount < readsPerHungMount;
}

bool ReadsInFlight::begin(const Read &read)
{
    std::unique_lock lock(m_mutex);
    ++m_waiting;
    m_changed.wait(lock, [&] { return stopped(read) || mayBeginLocked(read); });
    --m_waiting;
    if (stopped(read))
        return false;
    m_reads.push_back(&read);
    return true;
}

void ReadsInFlight::end(const Read &read)
{
    std::lock_guard lock(m_mutex);
    m_reads.erase(std::find(m_reads.begin(), m_reads.end(), &read));
    if (m_waiting > 0)
        m_changed.notify_all();
}

void ReadsInFlight::sourceStopped()
{
    std::lock_guard lock(m_mutex);
    if (m_waiting > 0)
        m_changed.notify_all();
}

int ReadsInFlight::inFlight() const
{
    std::lock_guard lock(m_mutex);
    return int(m_reads.size());
}

} // namespace reading
