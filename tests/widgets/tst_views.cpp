#include "widgets/DirList.h"
#include "widgets/DriveList.h"
#include "filesystem/Failure.h"
#include "widgets/FileList.h"
#include "widgets/ListBox.h"
#include "filesystem/Volumes.h"
#include "support/TreeFixture.h"

#include <QScrollBar>
#include <QToolTip>
#include <QtTest>

namespace {

// Brings the view on screen up to date with its entries.
void settle()
{
    QTest::qWait(2 * widgets::CoalescedUpdate::intervalMs);
}

QPoint centreOfRow(const QListView &view, int row)
{
    return view.visualRect(view.model()->index(row, 0)).center();
}

} // namespace

class TestViews : public QObject
{
    Q_OBJECT

private slots:
    void dirListIndexesAncestorsAndSubfolders()
    {
        TreeFixture tree({"top/b/", "top/B/", "top/a/", "top/.hidden/", "top/c.txt"});
        widgets::DirList dirList;
        dirList.setPath(tree.path("top"));
        QCOMPARE(dirList.Path(), tree.path("top"));
        QCOMPARE(dirList.ListCount(), 3);
        QCOMPARE(dirList.List(0), tree.path("top/a"));
        QCOMPARE(dirList.List(1), tree.path("top/B"));
        QCOMPARE(dirList.List(2), tree.path("top/b"));
        QCOMPARE(dirList.List(-1), tree.path("top"));
        QCOMPARE(dirList.List(-2), tree.root());
        const int depth = int(tree.path("top").count('/'));
        QCOMPARE(dirList.List(-depth - 1), QStringLiteral("/"));
        QCOMPARE(dirList.List(-depth - 2), QString());
        QCOMPARE(dirList.List(3), QString());
        QCOMPARE(dirList.ListIndex(), -1);
    }

    void dirListSetRunsChangeInsideAndFailsCleanly()
    {
        TreeFixture tree({"one/", "two/"});
        widgets::DirList dirList;
        dirList.setPath(tree.path("one"));
        QStringList seen;
        dirList.onChange([&] { seen << dirList.Path(); });

        dirList.setPath(tree.path("two") + "/");
        QCOMPARE(seen, QStringList{tree.path("two")});
        dirList.setPath(tree.path("two"));
        QCOMPARE(seen.size(), 1); // same folder, unchanged: no notification

        for (const QString &bad : {tree.path("missing"), QStringLiteral("relative/path"), QString()}) {
            try {
                dirList.setPath(bad);
                QFAIL(qPrintable("set accepted " + bad));
            } catch (const filesystem::Failure &failure) {
                QCOMPARE(failure.number(), int(filesystem::PathNotFound));
            }
            QCOMPARE(dirList.Path(), tree.path("two"));
        }
        QCOMPARE(seen.size(), 1);

        tree.add("two/new/");
        dirList.setPath(tree.path("two"));
        QCOMPARE(seen.size(), 2); // the folder changed on disk: shown anew
        QCOMPARE(dirList.ListCount(), 1);
    }

    void dirListClickHighlightsAndDoubleClickCommits()
    {
        TreeFixture tree({"p/x/", "p/y/"});
        widgets::DirList dirList;
        dirList.resize(300, 300);
        dirList.show();
        dirList.setPath(tree.path("p"));
        int commits = 0;
        int changes = 0;
        dirList.onCommit([&] { ++commits; });
        dirList.onChange([&] { ++changes; });
        settle();
        const int ancestorRows = int(tree.path("p").count('/')) + 1;
        const int rowOfY = ancestorRows + 1;
        QTest::mouseClick(dirList.viewport(), Qt::LeftButton, {}, centreOfRow(dirList, rowOfY));
        QCOMPARE(dirList.ListIndex(), 1);
        QCOMPARE(dirList.Path(), tree.path("p"));
        QTest::keyClick(&dirList, Qt::Key_Up);
        QCOMPARE(dirList.ListIndex(), 0);
        QTest::mouseDClick(dirList.viewport(), Qt::LeftButton, {}, centreOfRow(dirList, rowOfY));
        QCOMPARE(commits, 1);
        QCOMPARE(changes, 0); // opening is the commit handler's job
    }

    void fileListFiltersSortsAndFollowsPattern()
    {
        TreeFixture tree({"f/b.M3U", "f/a.m3u", "f/c.txt", "f/.h.m3u", "f/sub/d.m3u"});
        widgets::FileList filList;
        filList.setPattern("*.m3u");
        filList.setPath(tree.path("f"));
        QCOMPARE(filList.ListCount(), 2);
        QCOMPARE(filList.List(0), QStringLiteral("a.m3u"));
        QCOMPARE(filList.List(1), QStringLiteral("b.M3U"));
        filList.setPattern("*.txt;*.m3u");
        QCOMPARE(filList.ListCount(), 3);
        filList.setPattern(QString());
        QCOMPARE(filList.ListCount(), 3);
        QCOMPARE(filList.Pattern(), QString());

        QVERIFY_THROWS_EXCEPTION(filesystem::Failure, filList.setPath(tree.path("gone")));
        QCOMPARE(filList.Path(), tree.path("gone"));
        QCOMPARE(filList.ListCount(), 0);
    }

    void listBoxKeepsOrderAndRefusesPastCapacity()
    {
        widgets::ListBox box;
        box.setCapacityForTesting(2);
        box.AddItem("z");
        box.AddItem("a");
        try {
            box.AddItem("late");
            QFAIL("a full list took an entry");
        } catch (const filesystem::Failure &failure) {
            QCOMPARE(failure.number(), int(filesystem::OutOfMemory));
        }
        QCOMPARE(box.ListCount(), 2);
        QCOMPARE(box.List(0), QStringLiteral("z"));
        QCOMPARE(box.List(1), QStringLiteral("a"));
        QCOMPARE(box.Text(), QString());
        box.setListIndex(1);
        QCOMPARE(box.Text(), QStringLiteral("a"));
        box.Clear();
        QCOMPARE(box.ListCount(), 0);
        QCOMPARE(box.Text(), QString());
        QCOMPARE(widgets::ListBox::defaultCapacity, 32767);
    }

    void listBoxClickHighlightsAndAnyDoubleClickCounts()
    {
        widgets::ListBox box;
        box.resize(300, 300);
        box.show();
        for (const char *entry : {"/a/1.m3u", "/a/2.m3u"})
            box.AddItem(entry);
        int doubleClicks = 0;
        box.onDoubleClick([&] { ++doubleClicks; });
        settle();
        box.setFocus();
        QCOMPARE(box.Text(), QString()); // a focus frame highlights nothing
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, centreOfRow(box, 1));
        QCOMPARE(box.Text(), QStringLiteral("/a/2.m3u"));
        QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, QPoint(150, 280));
        QCOMPARE(doubleClicks, 1);
    }

    void listBoxShortensLongPathsInTheMiddle_data()
    {
        QTest::addColumn<int>("shortRowsBefore");
        QTest::addColumn<int>("shortRowsAfter");
        QTest::newRow("a long row alone") << 0 << 0;
        QTest::newRow("a long row first among few") << 0 << 3;
        QTest::newRow("a long row among many") << 60 << 60;
    }
    void listBoxShortensLongPathsInTheMiddle()
    {
        QFETCH(int, shortRowsBefore);
        QFETCH(int, shortRowsAfter);
        const QString longPath = "/music/" + QString(40, u'x') + "/a very long name of a playlist (Disc 2).m3u";
        widgets::ListBox list;
        list.resize(300, 200);
        for (int i = 0; i < shortRowsBefore; ++i)
            list.AddItem(QStringLiteral("/m/%1.m3u").arg(i));
        list.AddItem(longPath);
        for (int i = 0; i < shortRowsAfter; ++i)
            list.AddItem(QStringLiteral("/m/%1.pls").arg(i));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        settle();

        QCOMPARE(list.textElideMode(), Qt::ElideMiddle);
        QCOMPARE(list.horizontalScrollBar()->maximum(), 0);
        QVERIFY(!list.horizontalScrollBar()->isVisible());
        const QRect row = list.visualRect(list.model()->index(shortRowsBefore, 0));
        QVERIFY(row.width() <= list.viewport()->width());
        QVERIFY(row.width() >= list.viewport()->width() - 4);
    }

    void listBoxTipsTheWholePathOnRowsThatDoNotFit()
    {
        const QString longPath = "/music/" + QString(40, u'x') + "/a very long name of a playlist (Disc 2).m3u";
        widgets::ListBox list;
        list.resize(300, 200);
        list.AddItem(QStringLiteral("/m/short.m3u"));
        list.AddItem(longPath);
        list.AddItem(QStringLiteral("/m/also short.pls"));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        settle();

        auto hover = [&list](int row) {
            const QPoint at = centreOfRow(list, row);
            QHelpEvent tip(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(list.viewport(), &tip);
        };
        hover(1);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), longPath);
        for (int fits : {0, 2}) {
            hover(fits);
            QTRY_VERIFY(!QToolTip::isVisible());
        }
        hover(1);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), longPath);

        // Wide enough for every row: no tooltip anywhere.
        list.resize(1600, 200);
        settle();
        hover(1);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void driveListSelectsTheVolumeHoldingAPath()
    {
        TreeFixture tree({"media/usb/music/"});
        const QString usb = tree.path("media/usb");
        filesystem::setMountSourceForTesting([usb] {
            return std::vector<filesystem::Volume>{{"/", "/dev/vda", "ext4"}, {usb, "/dev/sdb1", "vfat"},
                                                 {"/proc", "proc", "proc"}};
        });
        widgets::DriveList drvList;
        QCOMPARE(drvList.count(), 2);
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
        QVERIFY_THROWS_EXCEPTION(filesystem::Failure, drvList.setDrive("C:"));
        QCOMPARE(drvList.Drive(), QStringLiteral("/"));
        filesystem::setMountSourceForTesting({});
    }
};

QTEST_MAIN(TestViews)
#include "tst_views.moc"
