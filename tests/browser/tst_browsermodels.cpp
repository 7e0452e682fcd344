/*
 * Runs the browser's models against temporary folder trees built by TreeFixture, waiting on their
 * opens and refreshes through the helpers openAndWait, openingEnds and refreshAndWait. DirList
 * reads a folder, lists its subfolders and ancestors, and raises onChange when the folder shown or
 * its entries change. Its listing is handed to FileList, which filters it by pattern. A SearchLock
 * shared by the models makes the user* commands return false while it is held, but the program's
 * own setters still work. DriveList is fed a made-up mount table, and the real mount source is
 * restored at the end.
 */
#include "browser/DirList.h"
#include "browser/DriveList.h"
#include "browser/FileList.h"
#include "browser/FolderBrowser.h"
#include "browser/ListBox.h"
#include "browser/PatternText.h"
#include "browser/SearchLock.h"
#include "filesystem/Failure.h"
#include "filesystem/ListingCache.h"
#include "filesystem/Volumes.h"
#include "support/Opening.h"
#include "support/TreeFixture.h"

#include <QtTest>

// The browser's models without any window: their operations, their
// notifications, and the lock a running search holds.
class TestBrowserModels : public QObject
{
    Q_OBJECT

private slots:
    // Subfolders are indexed from 0 in case-blind order, with upper case first on a tie (a, B, b),
    // and the hidden folder and the file are left out. Negative indexes walk upward: -1 is the
    // folder itself, -2 its parent, and so on up to "/". ListIndex is -1 right after an open.
    void dirListIndexesAncestorsAndSubfolders()
    {
        TreeFixture tree({"top/b/", "top/B/", "top/a/", "top/.hidden/", "top/c.txt"});
        browser::SearchLock lock;
        browser::DirList dirList(lock);
        QVERIFY(openAndWait(dirList, tree.path("top")));
        QCOMPARE(dirList.ListCount(), 3);
        QCOMPARE(dirList.List(0), tree.path("top/a"));
        QCOMPARE(dirList.List(1), tree.path("top/B"));
        QCOMPARE(dirList.List(2), tree.path("top/b"));
        QCOMPARE(dirList.List(-1), tree.path("top"));
        QCOMPARE(dirList.List(-2), tree.root());
        // The slashes in an absolute path count its levels below the root. For /tmp/x/top, depth
        // is 3, so -4 gives "/" and -5 lies past the root and gives the empty text.
        const int depth = int(tree.path("top").count('/'));
        QCOMPARE(dirList.List(-depth - 1), QStringLiteral("/"));
        QCOMPARE(dirList.List(-depth - 2), QString());
        QCOMPARE(dirList.List(3), QString());
        QCOMPARE(dirList.ListIndex(), -1);
    }

    // A trailing slash names the same folder. Opens of a missing, relative or empty path fail,
    // leave the folder shown and raise no change.
    void dirListShowsAFolderOnceReadAndFailsCleanly()
    {
        TreeFixture tree({"one/", "two/"});
        browser::SearchLock lock;
        browser::DirList dirList(lock);
        QVERIFY(openAndWait(dirList, tree.path("one")));
        QStringList seen;
        dirList.onChange([&] { seen << dirList.Path(); });

        // Path reports the folder without the slash, so the next open of the same folder finds
        // nothing new to notify.
        QVERIFY(openAndWait(dirList, tree.path("two") + "/"));
        QCOMPARE(seen, QStringList{tree.path("two")});
        QVERIFY(openAndWait(dirList, tree.path("two")));
        QCOMPARE(seen.size(), 1); // same folder, unchanged: no notification

        for (const QString &bad : {tree.path("missing"), QStringLiteral("relative/path"), QString()}) {
            QVERIFY2(!openAndWait(dirList, bad), qPrintable(bad));
            QCOMPARE(dirList.Path(), tree.path("two"));
        }
        QCOMPARE(seen.size(), 1);

        // The new subfolder changes the folder's entries, so refresh raises onChange. That happens
        // after a read, hence QTRY_COMPARE.
        tree.add("two/new/");
        dirList.refresh();
        QTRY_COMPARE(seen.size(), 2); // the folder changed on disk: shown anew
        QCOMPARE(dirList.ListCount(), 1);
    }

    // The latest choice wins: a folder chosen while another is being
    // opened replaces it, and giving up keeps the folder shown.
    void dirListOpensTheLatestChoiceOnly()
    {
        TreeFixture tree({"a/", "b/", "c/"});
        browser::SearchLock lock;
        browser::DirList dirList(lock);
        QVERIFY(openAndWait(dirList, tree.path("a")));
        QStringList seen;
        dirList.onChange([&] { seen << dirList.Path(); });
        int failures = 0;
        // A failure callback belongs to its own request. Both b and the missing folder are
        // replaced by c before they finish, so neither callback runs.
        dirList.setPath(tree.path("b"), [&] { ++failures; });
        dirList.setPath(tree.path("missing"), [&] { ++failures; });
        QVERIFY(dirList.opening());
        QCOMPARE(dirList.Path(), tree.path("a")); // shown until read
        dirList.setPath(tree.path("c"));
        QVERIFY(openingEnds(dirList));
        QCOMPARE(seen, QStringList{tree.path("c")});
        QCOMPARE(failures, 0);

        dirList.setPath(tree.path("b"));
        // giveUpOpening drops the pending open of b. Choosing a and then c, the folder already
        // shown, leaves nothing pending.
        dirList.giveUpOpening();
        QVERIFY(!dirList.opening());
        dirList.setPath(tree.path("a"));
        dirList.setPath(tree.path("c")); // the folder shown: nothing left to open
        QVERIFY(!dirList.opening());
        // The event loop runs here so that any leftover read could report. None arrives, so Path
        // and seen stay at c.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QCOMPARE(dirList.Path(), tree.path("c"));
        QCOMPARE(seen, QStringList{tree.path("c")});
    }

    // setPathOrNearestAncestor walks up from a path whose tail is missing to the deepest folder
    // that exists: p/q/gone/deeper ends at p/q.
    void dirListFallsBackToTheNearestAncestor()
    {
        TreeFixture tree({"p/q/"});
        browser::SearchLock lock;
        browser::DirList dirList(lock);
        dirList.setPathOrNearestAncestor(tree.path("p/q/gone/deeper"));
        QVERIFY(openingEnds(dirList));
        QCOMPARE(dirList.Path(), tree.path("p/q"));
    }

    // A folder read again with the same entries keeps the listing already
    // shown, so the views never hold two copies of one folder of many names.
    void dirListKeepsItsListingWhenTheSameEntriesAreReadAgain()
    {
        TreeFixture tree({"f/a/", "f/b.m3u"});
        browser::SearchLock lock;
        browser::DirList dirList(lock);
        QVERIFY(openAndWait(dirList, tree.path("f")));
        const auto shown = dirList.listing();
        filesystem::ListingCache::instance().clear(); // read anew, not taken from the cache
        QVERIFY(refreshAndWait(dirList));
        // With the same entries, the listing kept is the same shared object, so the two compare
        // equal as pointers.
        QCOMPARE(dirList.listing(), shown);
        tree.add("f/c.m3u");
        filesystem::ListingCache::instance().clear();
        QVERIFY(refreshAndWait(dirList));
        QVERIFY(dirList.listing() != shown);
        // fileCount counts only files, b.m3u and c.m3u, and not the folder a.
        QCOMPARE(dirList.listing()->fileCount(), 2);
    }

    // A refresh with nothing new raises no change. The highlight is kept by path, not by index:
    // the new folder a sorts before d and moves d from index 1 to 2. When d is gone the highlight
    // falls to -1, and when p itself is gone the list falls back to the fixture's root.
    void refreshShowsTheFolderAnewKeepingTheHighlight()
    {
        TreeFixture tree({"p/b/", "p/d/"});
        browser::SearchLock lock;
        browser::DirList dirList(lock);
        QVERIFY(openAndWait(dirList, tree.path("p")));
        int changes = 0;
        dirList.onChange([&] { ++changes; });
        QVERIFY(refreshAndWait(dirList));
        QCOMPARE(changes, 0);
        dirList.setListIndex(1); // d
        tree.add("p/a/");
        QVERIFY(refreshAndWait(dirList));
        QCOMPARE(changes, 1);
        QCOMPARE(dirList.ListCount(), 3);
        QCOMPARE(dirList.List(dirList.ListIndex()), tree.path("p/d"));
        QVERIFY(QDir(tree.path("p/d")).removeRecursively());
        QVERIFY(refreshAndWait(dirList));
        QCOMPARE(dirList.ListIndex(), -1); // the highlighted folder is gone
        QVERIFY(QDir(tree.path("p")).removeRecursively());
        QVERIFY(refreshAndWait(dirList));
        QCOMPARE(dirList.Path(), tree.root()); // and where the folder is gone, its nearest ancestor
    }

    // While a search holds the lock, every command of the user is refused
    // and changes nothing; the program's operations go on.
    void lockRefusesTheUserOnly()
    {
        TreeFixture tree({"p/x/", "p/y/"});
        browser::FolderBrowser browser;
        QVERIFY(openAndWait(browser.dirList, tree.path("p")));
        int commits = 0;
        browser.dirList.onCommit([&] { ++commits; });
        {
            // Hold takes the lock for this scope and lets it go at the closing brace.
            const browser::SearchLock::Hold hold(browser.lock);
            QVERIFY(!browser.dirList.userHighlight(1));
            QVERIFY(!browser.dirList.userCommit());
            QVERIFY(!browser.txtSearchSpec.userEdit("zzz"));
            QVERIFY(!browser.drvList.userOpen());
            QVERIFY(!browser.drvList.userChoose(browser.drvList.Drive()));
            QCOMPARE(browser.dirList.ListIndex(), -1);
            QCOMPARE(commits, 0);
            QCOMPARE(browser.txtSearchSpec.Text(), QStringLiteral("*.*"));
            // Opening a folder, setting the pattern and filling the results are program calls, so
            // they go through while the lock is held.
            QVERIFY(openAndWait(browser.dirList, tree.path("p/x")));
            browser.txtSearchSpec.setText("*.m3u");
            QVERIFY(browser.lstFoundFiles.AddItem("found"));
            browser.lstFoundFiles.setListIndex(0); // results stay the user's
        }
        QCOMPARE(browser.dirList.Path(), tree.path("p/x"));
        QCOMPARE(browser.txtSearchSpec.Text(), QStringLiteral("*.m3u"));
        QCOMPARE(browser.lstFoundFiles.Text(), QStringLiteral("found"));
        // Once the lock is released, -2 highlights the parent and userCommit raises onCommit once.
        QVERIFY(browser.dirList.userHighlight(-2));
        QVERIFY(browser.dirList.userCommit());
        QCOMPARE(commits, 1);
        QVERIFY(browser.txtSearchSpec.userEdit("*.pls"));
        QCOMPARE(browser.txtSearchSpec.Text(), QStringLiteral("*.pls"));
    }

    void patternTextRaisesChangeOnEveryChange()
    {
        browser::SearchLock lock;
        browser::PatternText text(lock);
        QStringList seen;
        text.onChange([&] { seen << text.Text(); });
        // An edit that leaves the text as it was raises nothing: six edits with two repeats give
        // four changes.
        for (const char *typed : {"*", "*.", "*.m", "*.m", "", ""})
            text.userEdit(typed);
        QCOMPARE(seen, (QStringList{"*", "*.", "*.m", ""}));
    }

    // Matching ignores case (b.M3U matches *.m3u) and leaves out the hidden file and the file
    // inside sub. Patterns are joined by ';', and an empty pattern matches all three files in f:
    // a.m3u, b.M3U and c.txt.
    void fileListFiltersSortsAndFollowsPattern()
    {
        TreeFixture tree({"f/b.M3U", "f/a.m3u", "f/c.txt", "f/.h.m3u", "f/sub/d.m3u"});
        browser::FileList filList;
        filList.setPattern("*.m3u");
        browser::SearchLock lock;
        browser::DirList dirList(lock);
        QVERIFY(openAndWait(dirList, tree.path("f")));
        // FileList is handed the path together with the listing DirList read. A null listing
        // stands for a folder that could not be read.
        filList.setPath(tree.path("f"), dirList.listing());
        QCOMPARE(filList.ListCount(), 2);
        QCOMPARE(filList.List(0), QStringLiteral("a.m3u"));
        QCOMPARE(filList.List(1), QStringLiteral("b.M3U"));
        filList.setPattern("*.txt;*.m3u");
        QCOMPARE(filList.ListCount(), 3);
        filList.setPattern(QString());
        QCOMPARE(filList.ListCount(), 3);
        QCOMPARE(filList.Pattern(), QString());

        // A folder that could not be read shows no entries.
        filList.setPath(tree.path("gone"), nullptr);
        QCOMPARE(filList.Path(), tree.path("gone"));
        QCOMPARE(filList.ListCount(), 0);
    }

    void listBoxKeepsOrderAndRefusesPastCapacity()
    {
        // A capacity of 2 makes the third AddItem return false. Items keep the order they were
        // added in, without sorting. Text stays empty until an index is set, and again after
        // Clear.
        browser::ListBox box;
        box.setCapacityForTesting(2);
        QVERIFY(box.AddItem("z"));
        QVERIFY(box.AddItem("a"));
        QVERIFY(!box.AddItem("late"));
        QCOMPARE(box.ListCount(), 2);
        QCOMPARE(box.List(0), QStringLiteral("z"));
        QCOMPARE(box.List(1), QStringLiteral("a"));
        QCOMPARE(box.Text(), QString());
        box.setListIndex(1);
        QCOMPARE(box.Text(), QStringLiteral("a"));
        box.Clear();
        QCOMPARE(box.ListCount(), 0);
        QCOMPARE(box.Text(), QString());
    }

    void driveListSelectsTheVolumeHoldingAPath()
    {
        TreeFixture tree({"media/usb/music/"});
        const QString usb = tree.path("media/usb");
        // The table holds a root, a USB partition and proc, and drives lists only the first two.
        // setDrive picks the mount that holds the path, so usb/music gives usb. It raises onChange
        // only when the drive differs.
        filesystem::setMountSourceForTesting([usb] {
            return std::vector<filesystem::Volume>{{"/", "/dev/vda", "ext4"}, {usb, "/dev/sdb1", "vfat"},
                                                 {"/proc", "proc", "proc"}};
        });
        browser::SearchLock lock;
        browser::DriveList drvList(lock);
        QCOMPARE(drvList.drives(), (std::vector<QString>{"/", usb}));
        int changes = 0;
        drvList.onChange([&] { ++changes; });
        drvList.setDrive(usb + "/music");
        QCOMPARE(drvList.Drive(), usb);
        QCOMPARE(changes, 1);
        drvList.setDrive(usb);
        QCOMPARE(changes, 1);
        drvList.setDrive(tree.root());
        QCOMPARE(drvList.Drive(), QStringLiteral("/"));
        QCOMPARE(changes, 2);
        // A path that names no volume here throws Failure and leaves the drive as it was.
        // userChoose returns false for a path that is not a listed drive.
        QVERIFY_THROWS_EXCEPTION(filesystem::Failure, drvList.setDrive("C:"));
        QCOMPARE(drvList.Drive(), QStringLiteral("/"));
        QVERIFY(!drvList.userChoose("/not/a/drive"));
        QVERIFY(drvList.userChoose(usb));
        QCOMPARE(changes, 3);
        // An empty function restores the real mount source for the tests that follow.
        filesystem::setMountSourceForTesting({});
    }
};

QTEST_MAIN(TestBrowserModels)
#include "tst_browsermodels.moc"
