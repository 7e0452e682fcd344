#include "filesystem/FolderSource.h"
#include "filesystem/ListingCache.h"
#include "support/HostileMount.h"
#include "support/WalkFixture.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>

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

    void cleanup() { QTRY_COMPARE_WITH_TIMEOUT(filesystem::FolderSource::threadsAlive(), 0, 20'000); }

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
        answering.atWait = [&] { stop = stop || mount.waiting(u"b/stuck"_s) > 0; };
        Class1 search({walk.dirList, walk.filList, walk.lstFoundFiles}, [&] { return stop; });
        const browser::SearchLock::Hold hold(walk.lock);
        QCOMPARE(search.DirDiver(walk.dirList.Path(), QString()), Class1::Abandoned);
        QCOMPARE(found(mount, walk), QStringList{"c/c.m3u"});
        QCOMPARE(walk.dirList.Path(), mount.root());
        QVERIFY(mount.waiting(u"b/stuck"_s) > 0);
        QVERIFY(answering.longestSilenceMs < 1000);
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
        QTRY_COMPARE_WITH_TIMEOUT(filesystem::FolderSource::threadsAlive(), 0, 5'000);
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
