/*
 * Keeps the program-wide reader limit and live count, and starts detached reader threads at a
 * lower priority that drop the count when their work returns. DiskWaits adds up the wall time of
 * reads. Once at least 20 ms has gathered, it compares the thread's processor time over the same
 * stretch to judge whether the reads waited on the disk.
 */
#include "reading/ReaderThreads.h"

#include <atomic>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace reading {

namespace {

// Relaxed, both: a setting and a count that order nothing else.
std::atomic<int> readerLimit{reader_threads::defaultLimit};
std::atomic<int> readersAlive{0};

constexpr int readerNiceness = 5;

std::chrono::nanoseconds threadTime()
{
    timespec now;
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace

namespace reader_threads {

void setLimit(int readers)
{
    readerLimit.store(readers, std::memory_order_relaxed);
}

int limit()
{
    return readerLimit.load(std::memory_order_relaxed);
}

int usableProcessors()
{
    cpu_set_t usable;
    // When the affinity query fails, one processor is assumed.
    return ::sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 1;
}

int alive()
{
    return readersAlive.load(std::memory_order_relaxed);
}

bool start(std::function<void()> work)
{
    // Counted before the thread exists, so alive() never misses a reader that has started; undone
    // below when no thread can be made.
    readersAlive.fetch_add(1, std::memory_order_relaxed);
    try {
        std::thread([work = std::move(work)] {
            ::pthread_setname_np(::pthread_self(), "folder reader");
            ::setpriority(PRIO_PROCESS, ::gettid(), readerNiceness);
            work();
            readersAlive.fetch_sub(1, std::memory_order_relaxed);
        }).detach();
        return true;
    } catch (...) {
        readersAlive.fetch_sub(1, std::memory_order_relaxed);
        return false;
    }
}

} // namespace reader_threads

DiskWaits::DiskWaits()
    : m_workedBefore(threadTime())
{
}

bool DiskWaits::readEnded()
{
    m_reading += std::chrono::steady_clock::now() - m_readStart;
    if (m_reading < span)
        return false;
    const std::chrono::nanoseconds worked = threadTime() - m_workedBefore;
    // Example: reads totalling 20 ms with 15 ms of processor time fall under 16 ms, so waited is
    // true.
    const bool waited = worked < m_reading * 4 / 5;
    // Advancing by what was measured, rather than reading the clock again, makes the next span
    // start exactly where this one ended.
    m_workedBefore += worked;
    m_reading = {};
    return waited;
}

} // namespace reading
