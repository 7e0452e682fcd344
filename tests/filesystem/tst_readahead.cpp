#include "filesystem/Failure.h"
#include "filesystem/FolderListing.h"
#include "filesystem/PathRules.h"
#include "filesystem/ReadAhead.h"
#include "support/TreeFixture.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <condition_variable>
#include <set>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace filesystem;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Records every read of the reading threads and can hold one folder's read
// until released, as a hung network mount holds it.
class RecordingReader
{
public:
    QString stalled;

    ReadAhead::Reader reader()
    {
        return [this](const QString &path) {
            {
                std::unique_lock lock(m_mutex);
                m_reads.push_back(path);
                m_threads.insert(std::this_thread::get_id());
                m_changed.notify_all();
                if (path == stalled) {
                    m_stalledReads++;
                    m_changed.wait(lock, [this] { return m_released; });
                }
            }
            return readSnapshot(path, stampFolder(path));
        };
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    QStringList reads() const
    {
        std::lock_guard lock(m_mutex);
        return QStringList(m_reads.begin(), m_reads.end());
    }
    int stalledReads() const
    {
        std::lock_guard lock(m_mutex);
        return m_stalledReads;
    }
    bool readOnThisThread() const
    {
        std::lock_guard lock(m_mutex);
        return m_threads.count(std::this_thread::get_id()) > 0;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    // Not a QStringList: a copy of it handed out would share the list's
    // storage with the threads appending to it.
    std::vector<QString> m_reads;
    std::set<std::thread::id> m_threads;
    int m_stalledReads = 0;
    bool m_released = false;
};

// Declared after what the reading threads use and before the read-ahead,
// so that those outlive every thread: a stopped read-ahead's threads end on
// their own.
struct ThreadsEnd
{
    ~ThreadsEnd()
    {
        while (ReadAhead::runningThreadsForTesting() > 0)
            QThread::msleep(1);
    }
};

// The folders a walk from `folder` enters, in its order: depth first, the
// last listed subfolder first.
void walkOrder(const QString &folder, QStringList &order)
{
    const FolderListing listing = readFolder(folder);
    for (auto it = listing.folders.rbegin(); it != listing.folders.rend(); ++it) {
        const QString subfolder = native_paths::entry(folder, *it);
        order << subfolder;
        walkOrder(subfolder, order);
    }
}

QStringList walkOrder(const QString &start)
{
    QStringList order;
    walkOrder(start, order);
    return order;
}

// Waits until the clock a listing's read is checked against has passed
// every change made so far (file systems may stamp changes finer than it),
// so no listing read from now on is racy.
void waitUntilTreeIsOld()
{
    const auto now = [](clockid_t clock) {
        timespec time;
        ::clock_gettime(clock, &time);
        return std::pair(time.tv_sec, time.tv_nsec);
    };
    const auto lastChange = now(CLOCK_REALTIME);
    while (now(CLOCK_REALTIME_COARSE) <= lastChange)
        QThread::msleep(1);
}

const QStringList collection = {
    u"Rock/Old/o.m3u"_s, u"Rock/New/n.m3u"_s, u"Rock/r.m3u"_s, u"Live/1999/Disc 1/d.m3u"_s, u"Live/1999/Disc 2/"_s,
    u"Live/l.m3u"_s,     u"Jazz/"_s,          u"x.m3u"_s,      u"Zeta/a/b/c/d/"_s,
};

} // namespace

class TestReadAhead : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QTRY_COMPARE(ReadAhead::runningThreadsForTesting(), 0);
        ListingCache::instance().stopReadingAhead();
        ListingCache::instance().clear();
    }

    // One thread reads exactly the walk's order; several read the same set.
    void readsWhatTheWalkEntersInItsOrder_data()
    {
        QTest::addColumn<int>("threads");
        QTest::newRow("one thread") << 1;
        QTest::newRow("four threads") << 4;
    }
    void readsWhatTheWalkEntersInItsOrder()
    {
        QFETCH(int, threads);
        TreeFixture tree(collection + QStringList{u".hidden/inside/"_s, u"links/"_s});
        QVERIFY(::symlink("../Rock", QFile::encodeName(tree.path(u"links/to-rock"_s)).constData()) == 0);
        const QStringList expected = walkOrder(tree.root());

        RecordingReader recorder;
        ThreadsEnd threadsEnd;
        ReadAhead ahead(tree.root(), readFolder(tree.root()), threads, recorder.reader());
        QTRY_COMPARE(recorder.reads().size(), expected.size());
        const QStringList reads = recorder.reads();
        if (threads == 1)
            QCOMPARE(reads, expected);
        else
            QCOMPARE(QSet<QString>(reads.begin(), reads.end()), QSet<QString>(expected.begin(), expected.end()));
        QVERIFY(!recorder.readOnThisThread());
    }

    // The walk takes each listing as it was read, once; its own reads
    // (a folder it reached first) keep the read-ahead going below them.
    void handsOverEachListingOnce()
    {
        TreeFixture tree(collection);
        waitUntilTreeIsOld();
        const QStringList order = walkOrder(tree.root());
        RecordingReader recorder;
        ThreadsEnd threadsEnd;
        ReadAhead ahead(tree.root(), readFolder(tree.root()), 2, recorder.reader());
        QTRY_COMPARE(recorder.reads().size(), order.size());
        for (const QString &folder : order) {
            QVERIFY(ahead.settled(folder, 5s));
            const std::optional<FolderSnapshot> snapshot = ahead.take(folder);
            QVERIFY2(snapshot, qPrintable(folder));
            QVERIFY(snapshot->freshFor(stampFolder(folder)));
            QCOMPARE(snapshot->listing->folders, readFolder(folder).folders);
            QVERIFY(!ahead.take(folder));
        }
    }

    // A walk that skips part of the tree (a folder changed under it) drops
    // what it passed by, so nothing stale holds a place in the bound.
    void dropsWhatTheWalkPassed()
    {
        TreeFixture tree(collection);
        const QStringList order = walkOrder(tree.root());
        RecordingReader recorder;
        ThreadsEnd threadsEnd;
        ReadAhead ahead(tree.root(), readFolder(tree.root()), 2, recorder.reader());
        QTRY_COMPARE(recorder.reads().size(), order.size());
        const QString later = tree.path(u"Live"_s);
        QVERIFY(ahead.settled(later, 5s));
        QVERIFY(ahead.take(later));
        for (const QString &passed : order.mid(0, order.indexOf(later)))
            QVERIFY2(!ahead.take(passed), qPrintable(passed));
    }

    // A folder read by the walk itself, ahead of the threads, is read by
    // no thread; the read-ahead continues below it from the walk's listing.
    void folderTheWalkReachedFirstIsNotReadAgain()
    {
        TreeFixture tree(collection);
        RecordingReader recorder;
        ThreadsEnd threadsEnd;
        recorder.stalled = tree.path(u"Zeta"_s); // the first in walk order
        ReadAhead ahead(tree.root(), readFolder(tree.root()), 1, recorder.reader());
        QTRY_COMPARE(recorder.stalledReads(), 1);
        const QString rock = tree.path(u"Rock"_s);
        QVERIFY(!ahead.take(rock)); // not read yet: the walk reads it itself
        ahead.listedByWalk(rock, readFolder(rock));
        recorder.release();
        QTRY_VERIFY(recorder.reads().contains(tree.path(u"Rock/Old"_s)));
        QTRY_VERIFY(recorder.reads().contains(tree.path(u"Jazz"_s)));
        QVERIFY(ahead.settled(tree.path(u"Jazz"_s), 5s));
        QCOMPARE(recorder.reads().count(rock), 0);
    }

    // A stalled read is waited for only in slices, and it ends the moment
    // the folder comes back.
    void waitsForAReadInProgress()
    {
        TreeFixture tree(collection);
        RecordingReader recorder;
        ThreadsEnd threadsEnd;
        const QString zeta = tree.path(u"Zeta"_s);
        recorder.stalled = zeta;
        ReadAhead ahead(tree.root(), readFolder(tree.root()), 2, recorder.reader());
        QTRY_COMPARE(recorder.stalledReads(), 1);
        QVERIFY(!ahead.settled(zeta, 1ms));
        recorder.release();
        QVERIFY(ahead.settled(zeta, 10s));
        QVERIFY(ahead.take(zeta));
    }

    // Stopping never waits for a stalled read: the thread ends when the
    // read returns, drops what it read and starts no other read.
    void stopsAtOnceMidWalk()
    {
        TreeFixture tree(collection);
        RecordingReader recorder;
        ThreadsEnd threadsEnd;
        recorder.stalled = tree.path(u"Live"_s);
        auto ahead = std::make_unique<ReadAhead>(tree.root(), readFolder(tree.root()), 3, recorder.reader());
        QTRY_COMPARE(recorder.stalledReads(), 1);
        ahead.reset();
        QTRY_COMPARE(ReadAhead::runningThreadsForTesting(), 1);
        const qsizetype readsAtStop = recorder.reads().size();
        recorder.release();
        QTRY_COMPARE(ReadAhead::runningThreadsForTesting(), 0);
        QCOMPARE(recorder.reads().size(), readsAtStop);
    }

    // A folder that vanished before its read is left to the walk, which
    // meets the failure itself; its siblings are read as usual.
    void vanishedFolderIsLeftToTheWalk()
    {
        TreeFixture tree(collection);
        const QString rock = tree.path(u"Rock"_s);
        const FolderListing startListing = readFolder(tree.root());
        QVERIFY(QDir(rock).removeRecursively());
        RecordingReader recorder;
        ThreadsEnd threadsEnd;
        ReadAhead ahead(tree.root(), startListing, 2, recorder.reader());
        QTRY_VERIFY(recorder.reads().contains(tree.path(u"Jazz"_s)));
        QVERIFY(ahead.settled(rock, 5s));
        QVERIFY(!ahead.take(rock));
        QVERIFY(ahead.settled(tree.path(u"Jazz"_s), 5s));
        QVERIFY(ahead.take(tree.path(u"Jazz"_s)));
    }

    // Through the listing cache: a folder changed after its read-ahead is
    // read again, as any cached listing would be.
    void cacheTakesOnlyFreshListings()
    {
        TreeFixture tree(collection);
        waitUntilTreeIsOld();
        ListingCache &cache = ListingCache::instance();
        cache.setReadAheadThreads(2);
        std::atomic<int> reads{0};
        ThreadsEnd threadsEnd;
        const auto stop = qScopeGuard([&cache] { cache.stopReadingAhead(); });
        ReadAhead::setReadHookForTesting([&](const QString &) { ++reads; });
        cache.startReadingAhead(tree.root(), *cache.listing(tree.root()));
        QTRY_COMPARE(reads.load(), walkOrder(tree.root()).size());
        ReadAhead::setReadHookForTesting({});
        tree.add(u"Zeta/new.m3u"_s);
        const QString zeta = tree.path(u"Zeta"_s);
        QVERIFY(cache.readAheadSettled(zeta, 0ms));
        QCOMPARE(cache.listing(zeta)->files, std::vector<QString>{u"new.m3u"_s});
        QCOMPARE(cache.listing(tree.path(u"Zeta/a"_s))->folders, std::vector<QString>{u"b"_s});
    }
};

QTEST_GUILESS_MAIN(TestReadAhead)
#include "tst_readahead.moc"
