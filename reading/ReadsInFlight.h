#pragma once

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace reading {

// The reads of folders in flight in the whole program, so that a disk that
// hangs holds few reader threads however often it is searched, and never
// keeps a search of a disk that answers from its readers.
//
// A reader takes a read in (a folder's open, stat and listing) before it
// touches the disk and out when the read returns. A read waits first, on a
// condition variable and in no system call:
//  - while another read of the same folder is in flight, so a folder that
//    hangs holds one thread, however many searches come to it;
//  - while its mount already has `readsPerHungMount` reads in flight and one
//    of them was left there by a source that stopped (on a disk that answers
//    such a read ends within moments), so a mount that hangs holds no more
//    threads of later searches.
// Reads of a mount where no stopped source left a read never wait for one
// another: a search keeps all its readers on a slow disk. A waiting read
// gives up as soon as its own source stops.
//
// Threads: reader threads take reads in and out; the thread that stops a
// source says so here after it set the source's flag. One mutex covers the
// reads in flight and the count of waiting ones; waiting reads wait on one
// condition variable, woken when a read ends or a source stops.
class ReadsInFlight
{
public:
    static constexpr int readsPerHungMount = 4;

    struct Read
    {
        QByteArray folder; // the full path as system calls take it
        QByteArray mount;  // the mount point that holds it
        // Its source's flag, set when the source stops; outlives the read.
        const std::atomic<bool> *sourceStopped = nullptr;
    };

    // The one registry of the program.
    static ReadsInFlight &program();

    // Whether `read` may begin beside the reads in flight now.
    bool mayBegin(const Read &read) const;
    // Takes `read` in once it may begin, waiting for that while its source
    // runs; false, and not taken in, when its source stopped first. The read
    // stays where it is until it ends.
    bool begin(const Read &read);
    void end(const Read &read);
    // A source's flag was set: its waiting reads give up.
    void sourceStopped();

    int inFlight() const;

private:
    bool mayBeginLocked(const Read &read) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<const Read *> m_reads;
    int m_waiting = 0;
};

} // namespace reading
