#pragma once

#include <chrono>
#include <functional>

namespace reading {

// The program's reader threads: how many may read for one source, how many
// are alive, how one starts. A reader runs below the window's thread in
// priority: where readers and the window want more processors than there
// are, the window answers first.
namespace reader_threads {

// How many threads read for one search at the most; 0 reads nothing ahead:
// the walk reads each folder itself when it comes to it.
constexpr int defaultLimit = 16;
void setLimit(int readers);
int limit();
// As many as the program may use processors: on a warm disk reading is
// processor work, and more than that only take turns.
int usableProcessors();
// Alive in the whole program, the ones still inside a read for a stopped
// source included (ReadsInFlight bounds those).
int alive();
// Runs `work` on a thread of its own, counted while it runs; false when no
// thread could be started.
bool start(std::function<void()> work);

} // namespace reader_threads

// Whether a reader's reads wait on the disk rather than work the processor:
// over a span of its reads, the processor time the thread took against the
// time the reads took. Looked at once a span, so it costs one system call a
// span, not one a folder. One per reader thread.
class DiskWaits
{
public:
    DiskWaits();
    void readStarts() { m_readStart = std::chrono::steady_clock::now(); }
    // True when the span that has just ended waited more than it worked.
    bool readEnded();

private:
    static constexpr std::chrono::milliseconds span{20};
    std::chrono::steady_clock::time_point m_readStart;
    std::chrono::nanoseconds m_reading{};
    std::chrono::nanoseconds m_workedBefore;
};

} // namespace reading
