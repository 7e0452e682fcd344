/*
 * Tests a recursive folder search, driven through a Walk fixture or a Class1 built on its folder,
 * file and found-file lists, over trees made on disk. A walk goes depth first, subfolders in
 * reverse list order, and lists a folder's matching files after those of its subfolders. Each test
 * checks the returned state, the found paths, the folders yielded in, any messages, and where the
 * folder and file lists are left. Fault hooks, a small list capacity and a stop predicate force
 * the failure and abandon paths.
 */
#include "filesystem/Failure.h"
#include "support/SocketFile.h"
#include "support/TreeFixture.h"
#include "support/WalkFixture.h"

#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

class TestDirDiver : public QObject
{
    Q_OBJECT

private slots:
    void exampleTreeGivesItsEntriesInWalkOrder()
    {
        TreeFixture tree({"Music/x.m3u", "Music/y.m3u", "Music/Live/l.m3u", "Music/Rock/r.m3u", "Music/Rock/Old/o.m3u",
                          "Music/Rock/Old/skip.mp3", "Music/notes.txt"});
        Walk walk(tree.path("Music"));
        QCOMPARE(walk.run(), Class1::Finished);
        // Rock is walked before Live and Old before Rock's own file; skip.mp3 and notes.txt fail
        // the pattern, and the four yields are Music, Live, Rock and Old.
        QCOMPARE(walk.results(), prefixed(tree.root(), {"Music/Rock/Old/o.m3u", "Music/Rock/r.m3u", "Music/Live/l.m3u",
                                                        "Music/x.m3u", "Music/y.m3u"}));
        QCOMPARE(walk.dirList.Path(), tree.path("Music"));
        QCOMPARE(walk.filList.Path(), tree.path("Music"));
        QCOMPARE(walk.yieldedIn.size(), 4);
        QVERIFY(walk.messages.isEmpty());
    }

    void folderWithoutSubfoldersYieldsOnceAndStays_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("expected");
        // A.M3U matching shows the pattern ignores case; it comes first because results follow the
        // file list's order, not the order of creation.
        QTest::newRow("matches in list order") << QStringList{"b.m3u", "A.M3U", "c.txt"} << QStringList{"A.M3U", "b.m3u"};
        QTest::newRow("no match") << QStringList{"c.txt"} << QStringList{};
        // A folder with no files still yields once.
        QTest::newRow("empty folder") << QStringList{} << QStringList{};
    }
    void folderWithoutSubfoldersYieldsOnceAndStays()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, expected);
        TreeFixture tree({"start/"});
        for (const QString &f : files)
            tree.add("start/" + f);
        Walk walk(tree.path("start"));
        QCOMPARE(walk.run(), Class1::Finished);
        QCOMPARE(walk.results(), prefixed(tree.path("start"), expected));
        QCOMPARE(walk.yieldedIn, QStringList{tree.path("start")});
        QCOMPARE(walk.dirList.Path(), tree.path("start"));
    }

    void treeWithoutMatchesVisitsEveryFolderOnce()
    {
        TreeFixture tree({"s/a/a1/", "s/a/a2/x.txt", "s/b/", "s/c/c1/c2/"});
        Walk walk(tree.path("s"));
        QCOMPARE(walk.run(), Class1::Finished);
        QVERIFY(walk.results().isEmpty());
        QStringList visited = walk.yieldedIn;
        // Sorted because only that each folder is visited once is checked here, not the order.
        visited.sort();
        QCOMPARE(visited, prefixed(tree.root(), {"s", "s/a", "s/a/a1", "s/a/a2", "s/b", "s/c", "s/c/c1", "s/c/c1/c2"}));
        QCOMPARE(walk.dirList.Path(), tree.path("s"));
    }

    void fullListAbandonsTheWholeSearchOnce()
    {
        // Walk order: s/b/deep/deeper (2 files), s/b/deep (2 files): the
        // fourth entry does not fit.
        TreeFixture tree({"s/a/late.m3u", "s/b/deep/deeper/1.m3u", "s/b/deep/deeper/2.m3u", "s/b/deep/3.m3u",
                          "s/b/deep/4.m3u", "s/b/5.m3u", "s/top.m3u"});
        Walk walk(tree.path("s"));
        walk.lstFoundFiles.setCapacityForTesting(3);
        // Found entries 1 to 3 fill the list; the fourth, s/b/deep/4.m3u, overflows it, so s/b,
        // s/top.m3u and s/a are never reached.
        QCOMPARE(walk.run(), Class1::Abandoned);
        QCOMPARE(walk.results(), prefixed(tree.root(), {"s/b/deep/deeper/1.m3u", "s/b/deep/deeper/2.m3u", "s/b/deep/3.m3u"}));
        QCOMPARE(walk.messages.size(), 1);
        QCOMPARE(walk.messages[0].text, QStringLiteral("You've filled the list box. Abandoning search..."));
        QCOMPARE(walk.messages[0].title, QStringLiteral("Quorvel"));
        QVERIFY(!walk.yieldedIn.contains(tree.path("s/a")));
        // After abandoning, the lists are left in the folder where the list filled, not moved back
        // to the start.
        QCOMPARE(walk.dirList.Path(), tree.path("s/b/deep"));
        QCOMPARE(walk.filList.Path(), tree.path("s/b/deep"));
        QVERIFY(walk.endCodes.isEmpty());
    }

    void folderThatCannotBeEnteredIsLeftOut()
    {
        TreeFixture tree({"s/a/1.m3u", "s/gone/2.m3u", "s/z/3.m3u"});
        Walk walk(tree.path("s"));
        const QString gone = tree.path("s/gone");
        // The hook fails only s/gone, with ENOENT; no message or end code is expected, so an
        // unopenable folder is dropped silently.
        filesystem::setFolderFaultForTesting([gone](const QString &folder, filesystem::FolderStep) {
            return folder == gone ? ENOENT : 0;
        });
        QCOMPARE(walk.run(), Class1::Finished);
        QVERIFY(walk.messages.isEmpty());
        QVERIFY(walk.endCodes.isEmpty());
        QCOMPARE(walk.results(), prefixed(tree.root(), {"s/z/3.m3u", "s/a/1.m3u"}));
        QVERIFY(!walk.yieldedIn.contains(gone));
        QCOMPARE(walk.dirList.Path(), tree.path("s"));
    }

    void nestedCallMovesBackUpButTopLevelStays()
    {
        TreeFixture tree({"p/c/x.m3u", "p/c/d/"});
        Walk walk(tree.path("p/c"));
        Class1 search({walk.dirList, walk.filList, walk.lstFoundFiles});
        // Given a parent as second argument, the finished search moves both lists back to it.
        QCOMPARE(search.DirDiver(tree.path("p/c"), tree.path("p")), Class1::Finished);
        QVERIFY(openingEnds(walk.dirList));
        QCOMPARE(walk.dirList.Path(), tree.path("p"));
        QCOMPARE(walk.filList.Path(), tree.path("p"));
    }

    void neverListsHiddenLinksOrSpecialFiles()
    {
        TreeFixture tree({"s/seen.m3u", "s/.hidden.m3u", "s/.secret/in.m3u", "s/real/r.m3u"});
        QVERIFY(QFile::link(tree.path("s"), tree.path("s/real/loop")));
        QVERIFY(QFile::link(tree.path("s/real"), tree.path("s/toReal")));
        QVERIFY(QFile::link(tree.path("s/seen.m3u"), tree.path("s/linked.m3u")));
        QCOMPARE(mkfifo(tree.path("s/pipe.m3u").toLocal8Bit().constData(), 0600), 0);
        QVERIFY(makeSocket(tree.path("s/sock.m3u").toLocal8Bit()));

        Walk walk(tree.path("s"));
        QCOMPARE(walk.run(), Class1::Finished);
        QCOMPARE(walk.results(), prefixed(tree.root(), {"s/real/r.m3u", "s/linked.m3u", "s/seen.m3u"}));
        // Only s and s/real are entered: the links loop and toReal are not followed and .secret is
        // hidden, yet the link linked.m3u to a plain file is listed.
        QCOMPARE(walk.yieldedIn.size(), 2);
    }

    void deepTreeDoesNotCrash()
    {
        TreeFixture tree;
        QString relative = "d";
        // 1200 added levels plus d itself give the 1201 yields checked below.
        for (int level = 0; level < 1200; ++level)
            relative += "/d";
        tree.add(relative + "/bottom.m3u");
        Walk walk(tree.path("d"));
        QCOMPARE(walk.run(), Class1::Finished);
        QCOMPARE(walk.results(), QStringList{tree.path(relative + "/bottom.m3u")});
        QCOMPARE(walk.yieldedIn.size(), 1201);
        QCOMPARE(walk.dirList.Path(), tree.path("d"));
    }

    void stopRequestWindsUpWithoutMessage()
    {
        TreeFixture tree({"s/a/1.m3u", "s/b/2.m3u", "s/c/3.m3u"});
        Walk walk(tree.path("s"));
        // The predicate turns true once s, s/c and s/b have yielded, so only s/c's file, found
        // before the walk reached s/b, is kept.
        Class1 search({walk.dirList, walk.filList, walk.lstFoundFiles}, [&walk] { return walk.yieldedIn.size() >= 3; });
        // An empty second argument leaves the lists where they are; stopping on request returns
        // Abandoned with no message, unlike a full list.
        QCOMPARE(search.DirDiver(walk.dirList.Path(), QString()), Class1::Abandoned);
        QCOMPARE(walk.results(), prefixed(tree.root(), {"s/c/3.m3u"}));
        QVERIFY(walk.messages.isEmpty());
        QVERIFY(walk.endCodes.isEmpty());
    }
};

QTEST_MAIN(TestDirDiver)
#include "tst_dirdiver.moc"
