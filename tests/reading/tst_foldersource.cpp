#include "filesystem/Failure.h"
#include "filesystem/FileNames.h"
#include "reading/FolderSource.h"
#include "filesystem/ListingCache.h"
#include "filesystem/PathRules.h"
#include "reading/ReadsInFlight.h"
#include "support/TreeFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <limits>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>

using namespace filesystem;
using namespace reading;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Every open and read of a folder, on whatever thread, and a folder whose
// open is held until released, as a hung network mount holds it.
class DiskRecorder
{
public:
    QStringList stalled;
    QString failing;
    bool failWithException = false;

    FolderFault fault()
    {
        return [this](const QString &path, FolderStep step) {
            std::unique_lock lock(m_mutex);
            (step == FolderStep::Open ? m_opens : m_reads).push_back(path);
            m_changed.notify_all();
            if (step == FolderStep::Open && stalled.contains(path))
                m_changed.wait(lock, [this] { return m_released; });
            if (path == failing && failWithException)
                throw std::runtime_error("not a Failure");
            return path == failing ? EIO : 0;
        };
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    bool waitForOpen(const QString &path)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 20s, [&] { return std::count(m_opens.begin(), m_opens.end(), path) > 0; });
    }
    // Not QStringLists kept inside: a copy handed out would share storage
    // with the threads appending to it.
    QStringList opens() const
    {
        std::lock_guard lock(m_mutex);
        return QStringList(m_opens.begin(), m_opens.end());
    }
    QStringList reads() const
    {
        std::lock_guard lock(m_mutex);
        return QStringList(m_reads.begin(), m_reads.end());
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<QString> m_opens;
    std::vector<QString> m_reads;
    bool m_released = false;
};

// Waits for a folder being read, as the walk does between its yields.
template<typename Arrive>
FolderSource::Arrival waitFor(Arrive arrive)
{
    for (;;) {
        FolderSource::Arrival arrival = arrive(10ms);
        if (arrival.outcome != FolderSource::Outcome::Pending)
            return arrival;
    }
}

// Takes every folder a source gives, as the walk does: depth first, in the
// walk's order; records each folder entered and what it held.
struct SourceWalk
{
    QStringList entered;
    QStringList failed;
    QStringList files;

    void from(const QString &start, int readers)
    {
        FolderSource::setReaderLimit(readers);
        FolderSource source(start);
        const FolderSource::Arrival root = waitFor([&](auto slice) { return source.startFolder(slice); });
        if (root.outcome != FolderSource::Outcome::Ready) {
            failed << start;
            return;
        }
        walk(source, *root.folder, start);
    }

private:
    void walk(FolderSource &source, const FolderNode &folder, const QString &path)
    {
        entered << path;
        const FolderListing &listing = *folder.listing();
        const int count = listing.folderCount();
        for (int turn = 0; turn < count; ++turn) {
            const int index = walk_order::subfolderOnTurn(turn, count);
            const QString subfolder = native_paths::entry(path, listing.folderName(index));
            const FolderSource::Arrival child = waitFor([&](auto slice) { return source.subfolder(folder, index, slice); });
            if (child.outcome == FolderSource::Outcome::Ready)
                walk(source, *child.folder, subfolder);
            else
                failed << subfolder;
        }
        for (int i = 0; i < listing.fileCount(); ++i)
            files << native_paths::entry(path, listing.fileName(i));
    }
};

// Reader threads of stopped sources end on their own; what they use must
// outlive them, so each test waits for them at its end.
void waitForReadersToEnd()
{
    QTRY_COMPARE_WITH_TIMEOUT(FolderSource::threadsAlive(), 0, 20'000);
}

// Waits until the tree's last change lies further back than any file
// system's timestamp step, so what is read now is trusted when read again.
void waitUntilTreeIsOld()
{
    timespec changed;
    ::clock_gettime(CLOCK_REALTIME, &changed);
    timespec now;
    do {
        QThread::msleep(10);
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    } while (mayStillChangeUnseen(changed, now));
}

const QStringList collection = {
    u"Rock/Old/o.m3u"_s, u"Rock/New/n.m3u"_s, u"Rock/r.m3u"_s, u"Live/1999/Disc 1/d.m3u"_s, u"Live/1999/Disc 2/"_s,
    u"Live/l.m3u"_s,     u"Jazz/"_s,          u"x.m3u"_s,      u"Zeta/a/b/c/d/"_s,
};

QStringList inWalkOrder(const TreeFixture &tree)
{
    QStringList order{tree.root()};
    for (const char *folder : {"Zeta", "Zeta/a", "Zeta/a/b", "Zeta/a/b/c", "Zeta/a/b/c/d", "Rock", "Rock/Old", "Rock/New",
                               "Live", "Live/1999", "Live/1999/Disc 2", "Live/1999/Disc 1", "Jazz"})
        order << tree.path(QString::fromLatin1(folder));
    return order;
}

} // namespace

class TestFolderSource : public QObject
{
    Q_OBJECT

private slots:
    void init() { ListingCache::instance().clear(); }

    void cleanup()
    {
        waitForReadersToEnd();
        setFolderFaultForTesting({});
        FolderSource::setReaderLimit(FolderSource::defaultReaders);
    }

    // However many threads read, the walk is handed every folder once, in
    // its own order, each as it is on disk.
    void handsEveryFolderOnceInTheWalksOrder_data()
    {
        QTest::addColumn<int>("readers");
        QTest::newRow("the walk reads") << 0;
        QTest::newRow("one reader") << 1;
        QTest::newRow("four readers") << 4;
        QTest::newRow("as many as may run") << FolderSource::defaultReaders;
    }
    void handsEveryFolderOnceInTheWalksOrder()
    {
        QFETCH(int, readers);
        const TreeFixture tree(collection);
        DiskRecorder disk;
        setFolderFaultForTesting(disk.fault());
        SourceWalk walk;
        walk.from(tree.root(), readers);
        QCOMPARE(walk.entered, inWalkOrder(tree));
        QVERIFY(walk.failed.isEmpty());
        QCOMPARE(walk.files.size(), 6);
        QVERIFY(walk.files.contains(tree.path(u"Live/1999/Disc 1/d.m3u"_s)));
        QStringList opened = disk.opens();
        opened.sort();
        QStringList expected = inWalkOrder(tree);
        expected.sort();
        QCOMPARE(opened, expected);
    }

    // One reader reads exactly in the walk's order, so the folder the walk
    // needs next is always the next one read.
    void oneReaderReadsInTheWalksOrder()
    {
        const TreeFixture tree(collection);
        DiskRecorder disk;
        setFolderFaultForTesting(disk.fault());
        SourceWalk walk;
        walk.from(tree.root(), 1);
        QCOMPARE(disk.opens(), inWalkOrder(tree));
    }

    // Folders read ahead and not yet taken stay within the bound, twice it
    // while the readers catch up with a walk that waits, however far the
    // tree goes: readers wait for the walk to come.
    void readersStayWithinTheirBoundAhead()
    {
        TreeFixture tree;
        for (int i = 0; i < 1500; ++i)
            QVERIFY(QDir(tree.root()).mkdir(QString::number(i)));
        std::atomic<int> opened{0};
        std::atomic<int> taken{0};
        std::atomic<int> mostAhead{0};
        setFolderFaultForTesting([&](const QString &, FolderStep step) {
            if (step == FolderStep::Open) {
                const int ahead = ++opened - taken;
                for (int most = mostAhead; ahead > most && !mostAhead.compare_exchange_weak(most, ahead);) {
                }
            }
            return 0;
        });
        FolderSource::setReaderLimit(4);
        FolderSource source(tree.root());
        const FolderSource::Arrival root = waitFor([&](auto slice) { return source.startFolder(slice); });
        QCOMPARE(root.outcome, FolderSource::Outcome::Ready);
        ++taken;
        // Nothing more is taken: the readers must come to rest.
        QTRY_VERIFY_WITH_TIMEOUT(source.waitingForTheWalk(), 20'000);
        for (int turn = 0; turn < 1500; ++turn) {
            const int index = walk_order::subfolderOnTurn(turn, 1500);
            QCOMPARE(waitFor([&](auto slice) { return source.subfolder(*root.folder, index, slice); }).outcome,
                     FolderSource::Outcome::Ready);
            ++taken;
        }
        QCOMPARE(opened.load(), 1501);
        QVERIFY2(mostAhead <= 2 * 1024 + 4, qPrintable(QString::number(mostAhead)));
    }

    // A folder that cannot be opened or read is handed over as failed,
    // once; the walk goes on and nothing reads it again. A reader's
    // unforeseen error counts as such a failure, never as the program's end.
    void failingFolderIsHandedOverOnceAsFailed_data()
    {
        QTest::addColumn<int>("readers");
        QTest::addColumn<bool>("exception");
        QTest::newRow("the walk reads") << 0 << false;
        QTest::newRow("readers") << 4 << false;
        QTest::newRow("readers, an exception") << 4 << true;
    }
    void failingFolderIsHandedOverOnceAsFailed()
    {
        QFETCH(int, readers);
        QFETCH(bool, exception);
        const TreeFixture tree(collection);
        DiskRecorder disk;
        disk.failing = tree.path(u"Live/1999"_s);
        disk.failWithException = exception;
        setFolderFaultForTesting(disk.fault());
        SourceWalk walk;
        walk.from(tree.root(), readers);
        QCOMPARE(walk.failed, QStringList{disk.failing});
        QVERIFY(!walk.entered.contains(disk.failing));
        QVERIFY(walk.entered.contains(tree.path(u"Jazz"_s)));
        QCOMPARE(disk.opens().count(disk.failing), 1);
    }

    // Running out of descriptors is the state of the process, never of a
    // folder: a folder whose open meets it is opened again once descriptors
    // are free, and read.
    void runningOutOfDescriptorsFailsNoFolder_data()
    {
        QTest::addColumn<int>("readers");
        QTest::addColumn<int>("error");
        QTest::newRow("the walk reads, the process") << 0 << EMFILE;
        QTest::newRow("readers, the process") << 4 << EMFILE;
        QTest::newRow("readers, the system") << 4 << ENFILE;
    }
    void runningOutOfDescriptorsFailsNoFolder()
    {
        QFETCH(int, readers);
        QFETCH(int, error);
        const TreeFixture tree(collection);
        std::atomic<int> refused{0};
        setFolderFaultForTesting([&](const QString &path, FolderStep step) {
            const bool refuse = step == FolderStep::Open && (path == tree.root() || path == tree.path(u"Live/1999"_s));
            return refuse && refused.fetch_add(1, std::memory_order_relaxed) % 4 < 3 ? error : 0;
        });
        SourceWalk walk;
        walk.from(tree.root(), readers);
        QCOMPARE(walk.entered, inWalkOrder(tree));
        QVERIFY(walk.failed.isEmpty());
        QCOMPARE(walk.files.size(), 6);
        QCOMPARE(refused.load(), 8);
    }

    // An index outside a folder's subfolders names none: the walk is told
    // it failed, as for a folder that could not be read.
    void subfolderOutsideTheListFails_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("index");
        QTest::newRow("before the first") << QString() << -1;
        QTest::newRow("past the last") << QString() << 4;
        QTest::newRow("far past the last") << QString() << std::numeric_limits<int>::max();
        QTest::newRow("in a folder without subfolders") << u"Jazz"_s << 0;
    }
    void subfolderOutsideTheListFails()
    {
        QFETCH(QString, folder);
        QFETCH(int, index);
        const TreeFixture tree(collection);
        FolderSource::setReaderLimit(2);
        FolderSource source(tree.root());
        const FolderSource::Arrival root = waitFor([&](auto slice) { return source.startFolder(slice); });
        QCOMPARE(root.outcome, FolderSource::Outcome::Ready);
        QCOMPARE(root.folder->listing()->folderCount(), 4);
        std::shared_ptr<const FolderNode> parent = root.folder;
        if (!folder.isEmpty()) {
            const int at = root.folder->listing()->indexOfFolder(folder);
            parent = waitFor([&](auto slice) { return source.subfolder(*root.folder, at, slice); }).folder;
            QVERIFY(parent);
        }
        QCOMPARE(source.subfolder(*parent, index, 0ms).outcome, FolderSource::Outcome::Failed);
    }

    // Stopping waits for nothing: a reader held in a stalled read drops
    // what it read when the read returns, and ends.
    void stopsAtOnceThoughAReadStalls()
    {
        const TreeFixture tree(collection);
        DiskRecorder disk;
        disk.stalled = QStringList{tree.path(u"Rock"_s)};
        setFolderFaultForTesting(disk.fault());
        const auto release = qScopeGuard([&] { disk.release(); });
        FolderSource::setReaderLimit(2);
        {
            FolderSource source(tree.root());
            QCOMPARE(waitFor([&](auto slice) { return source.startFolder(slice); }).outcome, FolderSource::Outcome::Ready);
            QVERIFY(disk.waitForOpen(disk.stalled.first()));
        }
        QVERIFY(FolderSource::threadsAlive() > 0);
        disk.release();
        waitForReadersToEnd();
    }

    // However many searches are stopped while reads stall, few readers stay
    // in them: one in a folder whose read stalls, however often it is
    // searched, as a later read of it waits for that one and ends with its
    // search; a few in a mount where every folder stalls. A search of a
    // folder that answers gets its readers meanwhile.
    void stoppedSearchesLeaveFewReadersInStalledReads_data()
    {
        QTest::addColumn<bool>("newFolderEachTime");
        QTest::addColumn<int>("mostLeftStalled");
        QTest::newRow("one folder stalls") << false << 1;
        QTest::newRow("every folder of the mount stalls") << true << ReadsInFlight::readsPerHungMount;
    }
    void stoppedSearchesLeaveFewReadersInStalledReads()
    {
        QFETCH(bool, newFolderEachTime);
        QFETCH(int, mostLeftStalled);
        constexpr int searches = 36;
        TreeFixture tree;
        const auto start = [&](int search) { return newFolderEachTime ? tree.path(QString::number(search)) : tree.root(); };
        DiskRecorder disk;
        for (int search = 0; search < searches; ++search) {
            tree.add(QString::number(search) + u"/a.m3u"_s);
            disk.stalled << start(search);
        }
        setFolderFaultForTesting(disk.fault());
        const auto release = qScopeGuard([&] { disk.release(); });
        for (int search = 0; search < searches; ++search) {
            FolderSource source(start(search));
            // Those that may stall, sure to: the rest could, but wait.
            if (search < mostLeftStalled)
                QVERIFY(disk.waitForOpen(start(search)));
            QCOMPARE(source.startFolder(1ms).outcome, FolderSource::Outcome::Pending);
        }
        QTRY_COMPARE(FolderSource::threadsAlive(), mostLeftStalled);
        QCOMPARE(disk.opens().size(), mostLeftStalled);
        if (!newFolderEachTime) {
            const TreeFixture other(collection);
            SourceWalk walk;
            walk.from(other.root(), FolderSource::defaultReaders);
            QCOMPARE(walk.entered, inWalkOrder(other));
        }
        disk.release();
        waitForReadersToEnd();
        SourceWalk walk;
        walk.from(start(searches - 1), FolderSource::defaultReaders);
        QVERIFY(walk.failed.isEmpty());
        QCOMPARE(walk.files.size(), newFolderEachTime ? 1 : searches);
    }

    // A search after another reads no folder that has not changed since; a
    // folder that changed is read again, and so is an empty one, which is
    // read as fast as it is checked and not kept.
    void repeatSearchReadsOnlyWhatChanged_data()
    {
        QTest::addColumn<int>("readers");
        QTest::newRow("the walk reads") << 0;
        QTest::newRow("readers") << 4;
    }
    void repeatSearchReadsOnlyWhatChanged()
    {
        QFETCH(int, readers);
        const TreeFixture tree(collection);
        waitUntilTreeIsOld();
        SourceWalk first;
        first.from(tree.root(), readers);
        tree.add(u"Rock/Old/new.m3u"_s);
        DiskRecorder disk;
        setFolderFaultForTesting(disk.fault());
        SourceWalk second;
        second.from(tree.root(), readers);
        QCOMPARE(second.entered, first.entered);
        QStringList read = disk.reads();
        read.sort();
        QCOMPARE(read, QStringList({tree.path(u"Jazz"_s), tree.path(u"Live/1999/Disc 2"_s), tree.path(u"Rock/Old"_s),
                                    tree.path(u"Zeta/a/b/c/d"_s)}));
        QVERIFY(second.files.contains(tree.path(u"Rock/Old/new.m3u"_s)));
        QCOMPARE(disk.opens().size(), first.entered.size());
    }

    // The start folder as it is on disk when the search begins, not as an
    // earlier listing had it.
    void startFolderIsReadAsItIsNow()
    {
        const TreeFixture tree({u"a.m3u"_s});
        SourceWalk first;
        first.from(tree.root(), 4);
        tree.add(u"b.m3u"_s);
        tree.add(u"New/n.m3u"_s);
        SourceWalk second;
        second.from(tree.root(), 4);
        QCOMPARE(second.entered, QStringList({tree.root(), tree.path(u"New"_s)}));
        QCOMPARE(second.files.size(), 3);
    }

    void startFolderThatCannotBeReadFails_data()
    {
        QTest::addColumn<QString>("start");
        QTest::newRow("missing") << u"none"_s;
        QTest::newRow("a link") << u"link"_s;
        QTest::newRow("below a link") << u"link/Old"_s;
        QTest::newRow("NUL") << u"Rock"_s + QChar(u'\0');
    }
    void startFolderThatCannotBeReadFails()
    {
        QFETCH(QString, start);
        const TreeFixture tree(collection);
        QVERIFY(QFile::link(tree.path(u"Rock"_s), tree.path(u"link"_s)));
        SourceWalk walk;
        walk.from(tree.path(start), 2);
        QCOMPARE(walk.failed, QStringList{tree.path(start)});
        QVERIFY(walk.entered.isEmpty());
    }

    // The program may end while readers read (the window closed, Exit):
    // nothing a reader touches is torn down under it. Run in a child
    // process, which ends mid-walk with readers busy; a sanitizer reports
    // there what goes wrong.
    void programEndsWhileReadersRead()
    {
        if (qEnvironmentVariableIsSet("QUORVEL_END_MID_WALK")) {
            FolderSource::setReaderLimit(FolderSource::defaultReaders);
            FolderSource source(qEnvironmentVariable("QUORVEL_END_MID_WALK"));
            const FolderSource::Arrival root = waitFor([&](auto slice) { return source.startFolder(slice); });
            const int count = root.folder->listing()->folderCount();
            waitFor([&](auto slice) { return source.subfolder(*root.folder, walk_order::subfolderOnTurn(0, count), slice); });
            std::exit(0);
        }
        TreeFixture tree;
        for (int i = 0; i < 300; ++i) {
            QVERIFY(QDir(tree.root()).mkdir(QString::number(i)));
            for (int j = 0; j < 10; ++j)
                QVERIFY(QDir(tree.root()).mkdir(QString::number(i) + u'/' + QString::number(j)));
        }
        for (int run = 0; run < 5; ++run) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QUORVEL_END_MID_WALK"), tree.root());
            child.setProcessEnvironment(environment);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("programEndsWhileReadersRead")});
            QVERIFY(child.waitForFinished(60'000));
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     child.readAllStandardError().right(2000).constData());
        }
    }

    // Where a walk's folders stand against each other: a folder's own
    // subfolders come before every later subfolder of the folders above it.
    void unenteredSubfoldersComeInTheWalksOrder_data()
    {
        QTest::addColumn<QList<int>>("a");
        QTest::addColumn<QList<int>>("b");
        QTest::addColumn<bool>("aFirst");
        QTest::newRow("below before above") << QList<int>{0, 2} << QList<int>{0} << true;
        QTest::newRow("above after below") << QList<int>{} << QList<int>{3, 1, 4} << false;
        QTest::newRow("earlier turn first") << QList<int>{1, 5} << QList<int>{2} << true;
        QTest::newRow("later turn after") << QList<int>{2, 0} << QList<int>{1, 9, 9} << false;
        QTest::newRow("the same folder") << QList<int>{1} << QList<int>{1} << false;
    }
    void unenteredSubfoldersComeInTheWalksOrder()
    {
        QFETCH(QList<int>, a);
        QFETCH(QList<int>, b);
        QFETCH(bool, aFirst);
        // Places share their common part, as a walk's places do.
        std::map<QList<int>, std::shared_ptr<const walk_order::Place>> places;
        const std::function<std::shared_ptr<const walk_order::Place>(const QList<int> &)> place = [&](const QList<int> &turns) {
            auto &known = places[turns];
            if (!known) {
                known = turns.isEmpty() ? std::make_shared<const walk_order::Place>()
                                        : std::make_shared<const walk_order::Place>(walk_order::Place{
                                            place(turns.first(turns.size() - 1)), turns.last(), int(turns.size())});
            }
            return known;
        };
        QCOMPARE(walk_order::unenteredComeFirst(*place(a), *place(b)), aFirst);
    }
};

QTEST_GUILESS_MAIN(TestFolderSource)
#include "tst_foldersource.moc"
