#include "filesystem/FolderSnapshot.h"
#include "reading/FolderSource.h"
#include "filesystem/ListingCache.h"
#include "reading/ReadsInFlight.h"
#include "support/HostileMount.h"
#include "support/TreeFixture.h"
#include "support/WalkFixture.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>
#include <sys/stat.h>
#include <time.h>

using namespace Qt::StringLiterals;


// Disks that stall, fail late, lie about times, never end a listing or
// answer every look-up slowly, served by a FUSE file system the test
// mounts: the walk's thread never waits on one, no folder is read twice in
// a search, and what cannot be read is left out.
class TestHostileDisks : public QObject
{
    Q_OBJECT

    // The longest time in which the walk's thread did not answer: between
    // two of its yields or waits for a folder being read.
    struct Answering
    {
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longestSilenceMs = 0;
        int waits = 0;
        std::function<void()> atWait;

        Answering()
        {
            clock.start();
            process::setWaitObserverForTesting([this] {
                ++waits;
                mark();
                if (atWait)
                    atWait();
            });
        }
        ~Answering() { process::setWaitObserverForTesting({}); }
        void mark()
        {
            longestSilenceMs = std::max(longestSilenceMs, clock.elapsed() - last);
            last = clock.elapsed();
        }
    };

    static const QStringList &tree()
    {
        static const QStringList folders{u"top.m3u"_s, u"a/a.m3u"_s, u"a/deep/d.m3u"_s, u"b/b.m3u"_s, u"c/c.m3u"_s};
        return folders;
    }

    static timespec now()
    {
        timespec moment;
        ::clock_gettime(CLOCK_REALTIME_COARSE, &moment);
        return moment;
    }

    static QStringList found(const HostileMount &mount, const Walk &walk)
    {
        QStringList relative;
        for (const QString &path : walk.results())
            relative << path.mid(mount.root().size() + 1);
        return relative;
    }

private slots:
    void init()
    {
        if (const QString reason = HostileMount::unavailableReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        filesystem::ListingCache::instance().clear();
    }

    void cleanup() { QTRY_COMPARE_WITH_TIMEOUT(reading::FolderSource::threadsAlive(), 0, 20'000); }

    // Times an hour ahead, or new at every look-up, would make an earlier
    // listing untrustworthy; a listing read for this search is current for
    // it whatever its times say, so each folder is opened once a search.
    void lyingTimesReadEachFolderOnceASearch_data()
    {
        QTest::addColumn<QString>("times");
        QTest::newRow("an hour ahead") << u"future"_s;
        QTest::newRow("new at every look-up") << u"changing"_s;
    }
    void lyingTimesReadEachFolderOnceASearch()
    {
        QFETCH(QString, times);
        QJsonObject folders;
        for (const QString &folder : {u"."_s, u"a"_s, u"a/deep"_s, u"b"_s, u"c"_s})
            folders.insert(folder, QJsonObject{{"times", times}});
        const HostileMount mount(tree(), folders);
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        Walk walk(mount.root());
        const int shownOpens = mount.opened(u"."_s);
        for (int search = 1; search <= 2; ++search) {
            walk.lstFoundFiles.Clear();
            QCOMPARE(walk.run(), Class1::Finished);
            QCOMPARE(found(mount, walk), QStringList({"c/c.m3u", "b/b.m3u", "a/deep/d.m3u", "a/a.m3u", "top.m3u"}));
            QCOMPARE(mount.opened(u"."_s), shownOpens + search);
            for (const QString &folder : {u"a"_s, u"a/deep"_s, u"b"_s, u"c"_s})
                QCOMPARE(mount.opened(folder), search);
        }
    }

    // A disk whose folders keep their times whatever is added to them (some
    // network and archive file systems): a listing from an earlier search or
    // an earlier look is never trusted there, however old its stamp, so a
    // file added in between is found, and shown.
    void fileAddedUnderTimesThatNeverMoveIsFound()
    {
        const HostileMount mount({u"top.m3u"_s, u"music/a.m3u"_s});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        struct stat music;
        QCOMPARE(::stat(QFile::encodeName(mount.path(u"music"_s)).constData(), &music), 0);
        // Old enough that a listing read now would be trusted on a disk
        // whose times move with every change.
        QTRY_VERIFY_WITH_TIMEOUT(!filesystem::mayStillChangeUnseen(music.st_mtim, now()), 10'000);
        Walk walk(mount.root());
        QCOMPARE(walk.run(), Class1::Finished);
        QCOMPARE(found(mount, walk), QStringList({"music/a.m3u", "top.m3u"}));
        QVERIFY(openAndWait(walk.dirList, mount.path(u"music"_s)));
        QCOMPARE(walk.filList.ListCount(), 1);
        QVERIFY(openAndWait(walk.dirList, mount.root()));

        QVERIFY(mount.add(u"music/b.m3u"_s));
        walk.lstFoundFiles.Clear();
        QCOMPARE(walk.run(), Class1::Finished);
        QCOMPARE(found(mount, walk), QStringList({"music/a.m3u", "music/b.m3u", "top.m3u"}));
        QVERIFY(openAndWait(walk.dirList, mount.path(u"music"_s)));
        QCOMPARE(walk.filList.ListCount(), 2);
    }

    // A folder whose listing fails after a long wait is a failure: read
    // once, left out, the walk answering all along.
    void folderFailingLateIsLeftOutAfterOneRead()
    {
        const HostileMount mount(tree(), {{"b", QJsonObject{{"fail_late", "EIO"}, {"seconds", 60}}}});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        const auto release = qScopeGuard([&] { mount.release(u"b"_s); });
        Walk walk(mount.root());
        Answering answering;
        answering.atWait = [&] {
            if (mount.waiting(u"b"_s) == 1)
                mount.release(u"b"_s);
        };
        QCOMPARE(walk.run(), Class1::Finished);
        QCOMPARE(found(mount, walk), QStringList({"c/c.m3u", "a/deep/d.m3u", "a/a.m3u", "top.m3u"}));
        QVERIFY(answering.waits > 0);
        QCOMPARE(mount.opened(u"b"_s), 1);
        QCOMPARE(mount.listed(u"b"_s), 1);
        QVERIFY(walk.messages.isEmpty());
    }

    // A read that stalls holds nothing but its reader: the walk answers and
    // stops when told, the stalled reader goes when its read returns.
    // (A look-up held stalls the read of the folder's parent, which asks
    // whether the folder may be opened.)
    void stalledReadLeavesTheWalkAnsweringAndStoppable_data()
    {
        QTest::addColumn<QString>("stall");
        QTest::newRow("opening") << u"opendir"_s;
        QTest::newRow("listing") << u"readdir"_s;
        QTest::newRow("looking it up") << u"getattr"_s;
    }
    void stalledReadLeavesTheWalkAnsweringAndStoppable()
    {
        QFETCH(QString, stall);
        const HostileMount mount(tree() + QStringList{u"b/stuck/s.m3u"_s}, {{"b/stuck", QJsonObject{{"stall", stall}, {"seconds", 60}}}});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        const auto release = qScopeGuard([&] { mount.release(u"b/stuck"_s); });
        Walk walk(mount.root());
        bool stop = false;
        Answering answering;
        walk.atYield = [&](const QString &) { answering.mark(); };
        // Readers may meet the stall before the walk is done with c, which
        // it enters first: it is stopped once it waits past c.
        answering.atWait = [&] { stop = stop || (mount.waiting(u"b/stuck"_s) > 0 && !walk.results().isEmpty()); };
        Class1 search({walk.dirList, walk.filList, walk.lstFoundFiles}, [&] { return stop; });
        const browser::SearchLock::Hold hold(walk.lock);
        QCOMPARE(search.DirDiver(walk.dirList.Path(), QString()), Class1::Abandoned);
        QCOMPARE(found(mount, walk), QStringList{"c/c.m3u"});
        QCOMPARE(walk.dirList.Path(), mount.root());
        QVERIFY(mount.waiting(u"b/stuck"_s) > 0);
        QVERIFY(answering.longestSilenceMs < 1000);
    }

    // Searches stopped again and again while folders of a mount hang leave
    // few readers hanging there: one in a folder that hangs, however often
    // it is searched, a few in a mount whose every folder hangs. A search of
    // a folder that answers then gets its readers all the same and finds
    // everything.
    void hungReadsNeverStarveALaterSearch_data()
    {
        QTest::addColumn<bool>("newFolderEachTime");
        QTest::addColumn<int>("mostLeftHanging");
        QTest::newRow("one folder hangs") << false << 1;
        QTest::newRow("every folder of the mount hangs") << true << reading::ReadsInFlight::readsPerHungMount;
    }
    void hungReadsNeverStarveALaterSearch()
    {
        QFETCH(bool, newFolderEachTime);
        QFETCH(int, mostLeftHanging);
        constexpr int searches = 36;
        const auto held = [&](int search) { return newFolderEachTime ? u"held%1"_s.arg(search) : u"held"_s; };
        QStringList tree{u"top.m3u"_s};
        QJsonObject folders;
        for (int search = 0; search < searches; ++search) {
            tree << held(search) + u"/h.m3u"_s;
            folders.insert(held(search), QJsonObject{{"stall", "opendir"}, {"seconds", 600}});
        }
        const HostileMount mount(tree, folders);
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        const auto release = qScopeGuard([&] {
            for (int search = 0; search < searches; ++search)
                mount.release(held(search));
        });
        const auto hanging = [&] {
            int calls = 0;
            for (int search = 0; search < searches; ++search)
                calls += newFolderEachTime || search == 0 ? mount.waiting(held(search)) : 0;
            return calls;
        };
        {
            Walk walk(mount.root());
            for (int search = 0; search < searches; ++search) {
                Answering answering;
                Class1 stopped({walk.dirList, walk.filList, walk.lstFoundFiles}, [&] { return answering.waits >= 3; });
                const browser::SearchLock::Hold hold(walk.lock);
                const QString start = newFolderEachTime ? mount.path(held(search)) : mount.root();
                QCOMPARE(stopped.DirDiver(start, QString()), Class1::Abandoned);
            }
        }
        QVERIFY(hanging() >= 1);

        TreeFixture local;
        QStringList expected;
        for (int folder = 39; folder >= 0; --folder) {
            local.add(u"%1/f.m3u"_s.arg(folder, 2, 10, QChar(u'0')));
            expected << local.path(u"%1/f.m3u"_s.arg(folder, 2, 10, QChar(u'0')));
        }
        Walk walk(local.root());
        int mostThreads = 0;
        walk.atYield = [&](const QString &) { mostThreads = std::max(mostThreads, reading::FolderSource::threadsAlive()); };
        // Not a measure of speed: only so that a search that never ends fails.
        const QDeadlineTimer patience(30'000);
        Class1 search({walk.dirList, walk.filList, walk.lstFoundFiles}, [&] { return patience.hasExpired(); });
        {
            const browser::SearchLock::Hold hold(walk.lock);
            QCOMPARE(search.DirDiver(walk.dirList.Path(), QString()), Class1::Finished);
        }
        QCOMPARE(walk.results(), expected);
        QVERIFY2(mostThreads <= mostLeftHanging + reading::FolderSource::defaultReaders, qPrintable(QString::number(mostThreads)));
        QTRY_VERIFY2(reading::FolderSource::threadsAlive() <= mostLeftHanging,
                     qPrintable(QString::number(reading::FolderSource::threadsAlive())));
        QVERIFY2(hanging() <= mostLeftHanging, qPrintable(QString::number(hanging())));
    }

    // A listing that never ends is read only while the search runs: once
    // it stops, the reader leaves the listing and ends.
    void endlessListingEndsWithTheSearch()
    {
        const HostileMount mount(tree(), {{"b", QJsonObject{{"endless", true}}}});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        Walk walk(mount.root());
        Answering answering;
        Class1 search({walk.dirList, walk.filList, walk.lstFoundFiles}, [&] { return answering.waits >= 50; });
        const browser::SearchLock::Hold hold(walk.lock);
        QCOMPARE(search.DirDiver(walk.dirList.Path(), QString()), Class1::Abandoned);
        QCOMPARE(found(mount, walk), QStringList({"c/c.m3u"}));
        QTRY_COMPARE_WITH_TIMEOUT(reading::FolderSource::threadsAlive(), 0, 5'000);
    }

    // Every look-up taking long holds the readers only: the walk's thread,
    // which makes none, answers all along and finds everything.
    void slowLookUpsNeverHoldTheWalk()
    {
        const HostileMount mount(tree(), {{"a", QJsonObject{{"slow_getattr", 0.5}}}});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        Walk walk(mount.root());
        Answering answering;
        walk.atYield = [&](const QString &) { answering.mark(); };
        QCOMPARE(walk.run(), Class1::Finished);
        QCOMPARE(found(mount, walk), QStringList({"c/c.m3u", "b/b.m3u", "a/deep/d.m3u", "a/a.m3u", "top.m3u"}));
        QVERIFY(answering.waits > 0);
        QVERIFY2(answering.longestSilenceMs < 250, qPrintable(QString::number(answering.longestSilenceMs)));
    }
};

QTEST_GUILESS_MAIN(TestHostileDisks)
#include "tst_hostiledisks.moc"
