/*
 * Tests the registry that decides whether a folder read may begin beside the reads already in
 * flight. A read of a folder already in flight waits, and a read of a stopped source gives up at
 * once. Four reads on one mount, at least one left by a stopped source, hold back a new read on
 * that mount but not on another mount. The helper class begins reads from short specs, keeps each
 * read's stop flag at a fixed address, and ends every read it began when it goes out of scope. The
 * waiting test starts a second thread and releases it either by ending the first read or by
 * stopping its source.
 */
#include "reading/ReadsInFlight.h"

#include <QTest>

#include <atomic>
#include <deque>
#include <thread>

using namespace reading;

namespace {

// Reads in flight, each of a source of its own: "/m/a" reads the folder
// /m/a of the mount /m; "!/m/a" too, for a source that stopped since.
class Reads
{
public:
    explicit Reads(ReadsInFlight &registry) : m_registry(registry) {}
    ~Reads()
    {
        // Only reads whose begin succeeded are still listed, because a refused read is popped, so
        // no read is ended twice or ended without having begun.
        for (const ReadsInFlight::Read &read : m_reads)
            m_registry.end(read);
    }

    bool begin(const QByteArray &spec)
    {
        m_reads.push_back(readOf(spec));
        if (!m_registry.begin(m_reads.back())) {
            m_reads.pop_back();
            return false;
        }
        // The flag is set only after begin succeeds, because begin refuses a read whose source is
        // already stopped. Calling sourceStopped afterwards lets the registry act on the new flag.
        m_sources.back().store(spec.startsWith('!'), std::memory_order_relaxed);
        m_registry.sourceStopped();
        return true;
    }

    ReadsInFlight::Read readOf(const QByteArray &spec)
    {
        const QByteArray folder = spec.startsWith('!') ? spec.mid(1) : spec;
        // A deque keeps its elements in place on emplace_back, so the flag pointer stored in each
        // Read stays valid as more reads are added.
        m_sources.emplace_back(false);
        // The mount is the folder up to its second slash: for "/m/a/b", indexOf('/', 1) is 2,
        // which gives "/m".
        return {folder, folder.left(folder.indexOf('/', 1)), &m_sources.back()};
    }

private:
    ReadsInFlight &m_registry;
    std::deque<std::atomic<bool>> m_sources;
    std::deque<ReadsInFlight::Read> m_reads;
};

} // namespace

class TestReadsInFlight : public QObject
{
    Q_OBJECT

private slots:
    // Whether a read may begin beside the reads in flight, as a pure rule.
    void whoWaits_data()
    {
        QTest::addColumn<QByteArrayList>("inFlight");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<bool>("mayBegin");
        QTest::newRow("nothing in flight") << QByteArrayList{} << QByteArray("/m/a") << true;
        QTest::newRow("the same folder, a running source's")
            << QByteArrayList{"/m/a"} << QByteArray("/m/a") << false;
        QTest::newRow("the same folder, a stopped source's")
            << QByteArrayList{"!/m/a"} << QByteArray("/m/a") << false;
        QTest::newRow("a folder below a folder in flight") << QByteArrayList{"!/m/a"} << QByteArray("/m/a/b") << true;
        QTest::newRow("many reads of running sources on the mount")
            << QByteArrayList{"/m/a", "/m/b", "/m/c", "/m/d", "/m/e", "/m/f"} << QByteArray("/m/g") << true;
        QTest::newRow("reads of stopped sources, fewer than the bound")
            << QByteArrayList{"!/m/a", "!/m/b", "!/m/c"} << QByteArray("/m/d") << true;
        QTest::newRow("reads of stopped sources, as many as the bound")
            << QByteArrayList{"!/m/a", "!/m/b", "!/m/c", "!/m/d"} << QByteArray("/m/e") << false;
        QTest::newRow("one left by a stopped source among the bound")
            << QByteArrayList{"!/m/a", "/m/b", "/m/c", "/m/d"} << QByteArray("/m/e") << false;
        QTest::newRow("a mount that hangs holds no other mount")
            << QByteArrayList{"!/m/a", "!/m/b", "!/m/c", "!/m/d"} << QByteArray("/n/a") << true;
    }
    void whoWaits()
    {
        QFETCH(QByteArrayList, inFlight);
        QFETCH(QByteArray, read);
        QFETCH(bool, mayBegin);
        // The rows about the bound are built for exactly four reads per hung mount.
        QCOMPARE(ReadsInFlight::readsPerHungMount, 4);
        ReadsInFlight registry;
        {
            Reads reads(registry);
            for (const QByteArray &spec : inFlight)
                QVERIFY(reads.begin(spec));
            QCOMPARE(registry.mayBegin(reads.readOf(read)), mayBegin);
        }
        // Leaving the scope ended every read, so the registry is empty and the same read may
        // begin.
        QCOMPARE(registry.inFlight(), 0);
        Reads none(registry);
        QVERIFY(registry.mayBegin(none.readOf(read)));
    }

    // A read of a stopped source never waits; nor is it taken in.
    void readOfAStoppedSourceGivesUpAtOnce()
    {
        ReadsInFlight registry;
        Reads reads(registry);
        QVERIFY(reads.begin("/m/a"));
        std::atomic<bool> stopped{true};
        // This read is of the same folder as a running read, yet it does not wait behind it; being
        // stopped already, it is refused at once.
        QVERIFY(!registry.begin({"/m/a", "/m", &stopped}));
        QVERIFY(!registry.begin({"/m/b", "/m", &stopped}));
        // Neither refused read was counted.
        QCOMPARE(registry.inFlight(), 1);
    }

    // A waiting read begins when the read it waits for ends, and gives up
    // when its own source stops.
    void waitingReadBeginsOrGivesUp_data()
    {
        QTest::addColumn<bool>("sourceStops");
        QTest::newRow("the read in flight ends") << false;
        QTest::newRow("its source stops") << true;
    }
    void waitingReadBeginsOrGivesUp()
    {
        QFETCH(bool, sourceStops);
        std::atomic<bool> firstStopped{false};
        std::atomic<bool> secondStopped{false};
        ReadsInFlight registry;
        const ReadsInFlight::Read first{"/m/a", "/m", &firstStopped};
        const ReadsInFlight::Read second{"/m/a", "/m", &secondStopped};
        QVERIFY(registry.begin(first));
        std::atomic<int> began{-1};
        std::thread waiting([&] {
            const bool begun = registry.begin(second);
            began.store(begun, std::memory_order_release);
            if (begun)
                registry.end(second);
        });
        // Nothing lets it begin but the one or the other.
        QCOMPARE(began.load(std::memory_order_acquire), -1);
        if (sourceStops) {
            secondStopped.store(true, std::memory_order_relaxed);
            registry.sourceStopped();
        } else {
            registry.end(first);
        }
        waiting.join();
        // began ends at 1 when ending the first read released the wait, and at 0 when the waiting
        // read's own source stopped.
        QCOMPARE(began.load(std::memory_order_acquire), int(!sourceStops));
        // When the second read gave up, the first is still in flight and must be ended before the
        // count can reach zero.
        if (sourceStops)
            registry.end(first);
        QCOMPARE(registry.inFlight(), 0);
    }
};

QTEST_GUILESS_MAIN(TestReadsInFlight)
#include "tst_readsinflight.moc"
