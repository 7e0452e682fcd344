#include "browser/DirList.h"
#include "browser/DriveList.h"
#include "browser/FolderBrowser.h"
#include "browser/ListBox.h"
#include "browser/PatternText.h"
#include "browser/SearchLock.h"
#include "filesystem/FileNames.h"
#include "filesystem/FileNames.h"
#include "filesystem/OpenFolder.h"
#include "filesystem/Volumes.h"
#include "process/Process.h"
#include "support/Opening.h"
#include "support/TreeFixture.h"
#include "widgets/DirListView.h"
#include "widgets/DriveListView.h"
#include "widgets/ListBoxView.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PatternBoxView.h"
#include "widgets/WholeTextTipDelegate.h"

#include <QAccessible>
#include <QDrag>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>

namespace {

QPoint centreOfRow(widgets::CoalescedListView &view, int row)
{
    view.flushPending();
    return view.visualRect(view.model()->index(row, 0)).center();
}

// The pointer resting on a row, as the desktop reports it.
void hover(widgets::CoalescedListView &view, int row)
{
    const QPoint at = centreOfRow(view, row);
    QHelpEvent tip(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view.viewport(), &tip);
}

int rowShowing(const QAbstractItemView &view, const QString &text)
{
    const QModelIndexList found = view.model()->match(view.model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    return found.isEmpty() ? -1 : found.first().row();
}

QWidget *shownTip()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"qtooltip_label" && w->isVisible())
            return w;
    return nullptr;
}

// A mouse event as the window system delivers it to a view.
void sendMouse(QWidget *viewport, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

QList<int> selectedRows(const QAbstractItemView &view)
{
    QList<int> rows;
    for (const QModelIndex &index : view.selectionModel()->selectedIndexes())
        rows << index.row();
    return rows;
}

// A path as the walk holds it: read from disk as bytes.
QString fromDisk(const QByteArray &bytes)
{
    return filesystem::decodeFileName(bytes.constData(), bytes.size());
}

// Presses on `from` and moves past the drag distance, as a user starts a
// drag, and gives the drag that started, if any. The offscreen platform
// ends a drag at once, as one let go where nothing takes it; the drag
// object lasts until the event loop runs.
QDrag *dragFrom(QWidget *viewport, QPoint from)
{
    sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    const QPoint away = from + QPoint(QApplication::startDragDistance() + 4, 0);
    sendMouse(viewport, QEvent::MouseMove, away, Qt::NoButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, away + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
    return viewport->parentWidget()->findChild<QDrag *>();
}

// Where, among the events of a double-click on a folder, its listing takes
// the place of its parent's.
enum ListingArrives { InsideDoubleClick, AfterPress, AfterRelease, AfterDoubleClick, AfterLastRelease };

} // namespace

// The views over the browser's models: what the user's clicks and keys
// become, and that what a model refuses is shown as the model has it.
// The folder's listing arrives and is shown at this very moment, as a
// reader's read that has just been taken.
void showReadNow(browser::DirList &dirList, const QString &folder)
{
    const QByteArray bytes = filesystem::encodeSystemPath(folder);
    dirList.showListed(folder, std::make_shared<const filesystem::FolderListing>(
                                   filesystem::readListing(filesystem::OpenFolder::atPath(bytes), bytes)));
}

// A folder with two subfolders, shown in a directory list's view.
struct ShownFolder
{
    explicit ShownFolder(const QStringList &entries = {"p/x/", "p/y/"}, const QString &folder = QStringLiteral("p"))
        : tree(entries)
    {
        view.resize(300, 300);
        view.show();
        if (!openAndWait(dirList, tree.path(folder)))
            qWarning("the folder cannot be shown");
    }

    TreeFixture tree;
    browser::SearchLock lock;
    browser::DirList dirList{lock};
    widgets::DirListView view{dirList};
};

class TestViews : public QObject
{
    Q_OBJECT

private slots:
    void dirListClickHighlightsAndDoubleClickCommits()
    {
        ShownFolder shown;
        auto &[tree, lock, dirList, view] = shown;
        int commits = 0;
        int changes = 0;
        dirList.onCommit([&] { ++commits; });
        dirList.onChange([&] { ++changes; });
        const int ancestorRows = int(tree.path("p").count('/')) + 1;
        const int rowOfY = ancestorRows + 1;
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOfRow(view, rowOfY));
        QCOMPARE(dirList.ListIndex(), 1);
        QCOMPARE(dirList.Path(), tree.path("p"));
        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(dirList.ListIndex(), 0);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centreOfRow(view, rowOfY));
        QCOMPARE(commits, 1);
        QCOMPARE(changes, 0); // opening is the commit handler's job
    }

    // A double-click opens Rock, in Music beside Live; Rock's own row then
    // lies where Live was and its subfolder Old where Rock was. Whenever the
    // new listing arrives among the double-click's events, and whether the
    // screen catches up at once (as when its timer beats the next event) or
    // only later, no event of the double-click moves the highlight onto Old:
    // Rock's own entry is highlighted, and nothing but Rock is opened.
    void doubleClickLeavesTheOpenedFolderHighlighted_data()
    {
        QTest::addColumn<int>("arrives");
        QTest::addColumn<bool>("shownAtOnce");
        QTest::addColumn<bool>("trembling");
        QTest::addColumn<bool>("highlightedBefore");
        const QList<QPair<const char *, ListingArrives>> moments{{"inside the double-click", InsideDoubleClick},
                                                                 {"after the first press", AfterPress},
                                                                 {"after the first release", AfterRelease},
                                                                 {"after the double-click", AfterDoubleClick},
                                                                 {"after the last release", AfterLastRelease}};
        for (const auto &[moment, arrives] : moments) {
            for (bool shownAtOnce : {true, false}) {
                for (bool trembling : {false, true}) {
                    for (bool highlightedBefore : {false, true}) {
                        QTest::addRow("%s, shown %s%s%s", moment, shownAtOnce ? "at once" : "later",
                                      trembling ? ", pointer trembling" : "", highlightedBefore ? ", Rock highlighted before" : "")
                            << int(arrives) << shownAtOnce << trembling << highlightedBefore;
                    }
                }
            }
        }
    }
    void doubleClickLeavesTheOpenedFolderHighlighted()
    {
        QFETCH(int, arrives);
        QFETCH(bool, shownAtOnce);
        QFETCH(bool, trembling);
        QFETCH(bool, highlightedBefore);
        ShownFolder shown({"Music/Live/", "Music/Rock/Old/"}, QStringLiteral("Music"));
        auto &[tree, lock, dirList, view] = shown;
        const QString rock = tree.path("Music/Rock");
        const int liveRow = int(tree.path("Music").count('/')) + 1;
        const int rockRow = liveRow + 1;
        QCOMPARE(dirList.List(1), rock);
        if (highlightedBefore)
            dirList.setListIndex(1);
        const QPoint onRock = centreOfRow(view, rockRow);

        // The folder opens when its listing has been read: inside the
        // commit as now, or at a moment of its own once it is read apart.
        QStringList committed;
        auto listingArrives = [&] {
            if (dirList.Path() != rock)
                showReadNow(dirList, rock);
        };
        dirList.onCommit([&] {
            committed << dirList.List(dirList.ListIndex());
            if (arrives == InsideDoubleClick)
                listingArrives();
        });
        QWidget *viewport = view.viewport();
        auto after = [&](ListingArrives moment) {
            if (moment == arrives)
                listingArrives();
            if (shownAtOnce)
                view.flushPending();
        };
        auto release = [&] {
            if (trembling)
                sendMouse(viewport, QEvent::MouseMove, onRock + QPoint(1, 1), Qt::NoButton, Qt::LeftButton);
            sendMouse(viewport, QEvent::MouseButtonRelease, onRock, Qt::LeftButton, Qt::NoButton);
        };
        sendMouse(viewport, QEvent::MouseButtonPress, onRock, Qt::LeftButton, Qt::LeftButton);
        after(AfterPress);
        release();
        after(AfterRelease);
        sendMouse(viewport, QEvent::MouseButtonDblClick, onRock, Qt::LeftButton, Qt::LeftButton);
        after(AfterDoubleClick);
        release();
        after(AfterLastRelease);
        view.flushPending();

        QCOMPARE(dirList.Path(), rock);
        QCOMPARE(dirList.ListIndex(), -1);
        QCOMPARE(view.currentIndex().row(), liveRow); // Rock's own row
        QCOMPARE(selectedRows(view), QList<int>{liveRow});
        QVERIFY2(committed.isEmpty() || committed == QStringList{rock}, qPrintable(committed.join(", ")));
    }

    // A click or a key that comes after a folder has changed but before its
    // new listing is on the screen was aimed at the old rows: it moves nothing.
    void inputBeforeTheNewListingIsShownMovesNothing_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("click where Rock was") << "click";
        QTest::newRow("double-click where Rock was") << "double-click";
        QTest::newRow("Down") << "down";
        QTest::newRow("End") << "end";
    }
    void inputBeforeTheNewListingIsShownMovesNothing()
    {
        QFETCH(QString, input);
        ShownFolder shown({"Music/Live/", "Music/Rock/Old/"}, QStringLiteral("Music"));
        auto &[tree, lock, dirList, view] = shown;
        const QString rock = tree.path("Music/Rock");
        const int rockRow = int(tree.path("Music").count('/')) + 2;
        const QPoint onRock = centreOfRow(view, rockRow);
        int commits = 0;
        dirList.onCommit([&] { ++commits; });
        view.setFocus();
        showReadNow(dirList, rock);

        if (input == "click")
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onRock);
        else if (input == "double-click")
            QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, onRock);
        else
            QTest::keyClick(&view, input == "down" ? Qt::Key_Down : Qt::Key_End);
        view.flushPending();

        QCOMPARE(dirList.Path(), rock);
        QCOMPARE(dirList.ListIndex(), -1);
        QCOMPARE(commits, 0);
        QCOMPARE(view.currentIndex().row(), rockRow - 1);
        QCOMPARE(selectedRows(view), QList<int>{rockRow - 1});
        // Once it is shown, the user has it.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOfRow(view, rockRow));
        QCOMPARE(dirList.ListIndex(), 0);
    }

    // A refused highlight leaves the view showing the model's.
    void refusedHighlightIsShownAsTheModelHasIt()
    {
        ShownFolder shown;
        auto &[tree, lock, dirList, view] = shown;
        const int ownRow = int(tree.path("p").count('/'));
        const browser::SearchLock::Hold hold(lock);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOfRow(view, ownRow + 2));
        QTest::keyClick(&view, Qt::Key_End);
        QCOMPARE(dirList.ListIndex(), -1);
        QCOMPARE(view.currentIndex().row(), ownRow);
    }

    void refusedEditIsShownAsTheModelHasIt()
    {
        browser::SearchLock lock;
        browser::PatternText text(lock);
        text.setText("*.m3u");
        widgets::PatternBoxView box(text);
        box.show();
        QCOMPARE(box.text(), QStringLiteral("*.m3u"));
        {
            const browser::SearchLock::Hold hold(lock);
            box.setFocus();
            QTest::keyClicks(&box, "abc");
            box.insert("pasted");
            QCOMPARE(box.text(), QStringLiteral("*.m3u"));
            text.setText("*.pls"); // the program still sets it
            QCOMPARE(box.text(), QStringLiteral("*.pls"));
        }
        box.selectAll();
        QTest::keyClicks(&box, "*.x");
        QCOMPARE(text.Text(), QStringLiteral("*.x"));
    }

    void refusedDriveChoiceIsShownAsTheModelHasIt()
    {
        TreeFixture tree({"usb/"});
        const QString usb = tree.path("usb");
        filesystem::setMountSourceForTesting([usb] {
            return std::vector<filesystem::Volume>{{"/", "/dev/vda", "ext4"}, {usb, "/dev/sdb1", "vfat"}};
        });
        browser::SearchLock lock;
        browser::DriveList drvList(lock);
        widgets::DriveListView view(drvList);
        view.show();
        drvList.setDrive("/");
        {
            const browser::SearchLock::Hold hold(lock);
            view.setFocus();
            QTest::keyClick(&view, Qt::Key_Down);
            QTest::keyClick(&view, Qt::Key_Down, Qt::AltModifier); // the popup
            QCOMPARE(view.currentText(), QStringLiteral("/"));
            QVERIFY(!view.view()->isVisible());
        }
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(drvList.Drive(), usb);
        filesystem::setMountSourceForTesting({});
    }

    void listBoxClickHighlightsAndAnyDoubleClickCounts()
    {
        browser::ListBox results;
        widgets::ListBoxView view(results);
        view.resize(300, 300);
        view.show();
        for (const char *entry : {"/a/1.m3u", "/a/2.m3u"})
            QVERIFY(results.AddItem(entry));
        QSignalSpy doubleClicks(&view, &widgets::ListBoxView::doubleClicked);
        view.setFocus();
        QCOMPARE(results.Text(), QString()); // a focus frame highlights nothing
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOfRow(view, 1));
        QCOMPARE(results.Text(), QStringLiteral("/a/2.m3u"));
        const QPoint belowTheEntries(view.viewport()->width() / 2, view.viewport()->height() - 2);
        QVERIFY(!view.indexAt(belowTheEntries).isValid());
        // A click on the empty part keeps the highlight, as a classic list
        // box does, so a double-click there opens what is highlighted.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, belowTheEntries);
        QCOMPARE(results.Text(), QStringLiteral("/a/2.m3u"));
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, belowTheEntries);
        QCOMPARE(doubleClicks.size(), 1);
        QCOMPARE(results.Text(), QStringLiteral("/a/2.m3u"));
        QVERIFY(view.selectionModel()->isRowSelected(1, {}));
    }

    // A dragged result is handed over as a file manager hands a file: as a
    // file URL naming the exact bytes of its name, and as its path in text.
    void dragDataNamesTheFileExactly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("uriList");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << fromDisk("/music/rock/list.m3u") << QByteArray("file:///music/rock/list.m3u\r\n")
                               << QStringLiteral("/music/rock/list.m3u");
        QTest::newRow("blanks, hash, percent and question mark")
            << fromDisk("/my music/#1 100%?.m3u") << QByteArray("file:///my%20music/%231%20100%25%3F.m3u\r\n")
            << QStringLiteral("/my music/#1 100%?.m3u");
        QTest::newRow("non-ASCII") << fromDisk("/m\xc3\xbcsik/\xe6\x97\xa5.m3u")
                                   << QByteArray("file:///m%C3%BCsik/%E6%97%A5.m3u\r\n")
                                   << QStringLiteral("/m\u00fcsik/\u65e5.m3u");
        QTest::newRow("a stray byte in the name") << fromDisk("/music/caf\xe9.m3u")
                                                  << QByteArray("file:///music/caf%E9.m3u\r\n")
                                                  << QStringLiteral("/music/caf\ufffd.m3u");
        QTest::newRow("stray bytes in a folder") << fromDisk("/m\xff\xfe/a.m3u") << QByteArray("file:///m%FF%FE/a.m3u\r\n")
                                                 << QStringLiteral("/m\ufffd\ufffd/a.m3u");
    }
    void dragDataNamesTheFileExactly()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, uriList);
        QFETCH(QString, text);
        browser::ListBox results;
        results.AddItem(QStringLiteral("/another.m3u"));
        results.AddItem(path);
        widgets::ListBoxView view(results);

        const std::unique_ptr<QMimeData> data = view.dragData(1);
        QCOMPARE(data->formats(), (QStringList{"text/uri-list", "text/plain"}));
        QCOMPARE(data->data("text/uri-list"), uriList);
        QCOMPARE(data->text(), text);
        QCOMPARE(data->data("text/plain"), text.toUtf8());
    }

    // A real mouse drag from an entry starts a drag that carries that entry,
    // and changes nothing in the list: the highlight stays where the press
    // put it, also when the button is let go over another entry (a real
    // drag hands that release back to the view once it is over), and clicks
    // work as before after it.
    void mouseDragCarriesTheEntryAndMovesNothing_data()
    {
        QTest::addColumn<bool>("highlightedBefore");
        QTest::newRow("another entry") << false;
        QTest::newRow("the highlighted entry") << true;
    }
    void mouseDragCarriesTheEntryAndMovesNothing()
    {
        QFETCH(bool, highlightedBefore);
        browser::ListBox results;
        for (const char *entry : {"/a/1.m3u", "/a/2 #.m3u", "/a/3.m3u"})
            results.AddItem(entry);
        widgets::ListBoxView view(results);
        view.resize(300, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        results.setListIndex(highlightedBefore ? 1 : 2);
        QSignalSpy doubleClicks(&view, &widgets::ListBoxView::doubleClicked);
        QSignalSpy highlights(&results, &browser::ListBox::highlightChanged);
        QWidget *viewport = view.viewport();
        const QPoint onFirst = centreOfRow(view, 0);

        const QDrag *drag = dragFrom(viewport, centreOfRow(view, 1));
        QVERIFY(drag);
        QCOMPARE(drag->mimeData()->data("text/uri-list"), view.dragData(1)->data("text/uri-list"));
        QCOMPARE(drag->mimeData()->data("text/uri-list"), QByteArray("file:///a/2%20%23.m3u\r\n"));
        QCOMPARE(drag->mimeData()->text(), QStringLiteral("/a/2 #.m3u"));
        QCOMPARE(drag->supportedActions(), Qt::CopyAction);
        sendMouse(viewport, QEvent::MouseButtonRelease, onFirst, Qt::LeftButton, Qt::NoButton);
        QTRY_VERIFY(!view.findChild<QDrag *>());

        QCOMPARE(results.ListIndex(), 1);
        QCOMPARE(highlights.size(), highlightedBefore ? 0 : 1);
        QCOMPARE(selectedRows(view), QList<int>{1});
        QCOMPARE(results.ListCount(), 3);
        QCOMPARE(doubleClicks.size(), 0);

        QTest::mouseClick(viewport, Qt::LeftButton, {}, onFirst);
        QCOMPARE(results.ListIndex(), 0);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, onFirst);
        QCOMPARE(doubleClicks.size(), 1);
    }

    // A press on the empty part below the entries drags nothing.
    void dragFromTheEmptyPartStartsNone()
    {
        browser::ListBox results;
        results.AddItem(QStringLiteral("/a/1.m3u"));
        widgets::ListBoxView view(results);
        view.resize(300, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOfRow(view, 0));

        QVERIFY(!dragFrom(view.viewport(), QPoint(view.viewport()->width() / 2, view.viewport()->height() - 20)));
        sendMouse(view.viewport(), QEvent::MouseButtonRelease, centreOfRow(view, 0), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(results.ListIndex(), 0);
    }

    // The pattern box takes dropped text, but not a dropped file: a result
    // dragged onto it leaves the pattern, and so the file list, as it was.
    void patternBoxRefusesDroppedFiles_data()
    {
        QTest::addColumn<bool>("file");
        QTest::newRow("a dragged result") << true;
        QTest::newRow("text") << false;
    }
    void patternBoxRefusesDroppedFiles()
    {
        QFETCH(bool, file);
        browser::SearchLock lock;
        browser::PatternText text(lock);
        text.setText("*.m3u");
        widgets::PatternBoxView box(text);
        box.show();
        browser::ListBox results;
        results.AddItem(QStringLiteral("/a/1.m3u"));
        const widgets::ListBoxView list(results);
        std::unique_ptr<QMimeData> data = file ? list.dragData(0) : std::make_unique<QMimeData>();
        if (!file)
            data->setText(QStringLiteral("*.pls"));
        const QPoint at = box.rect().center();

        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(&box, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(&box, &move);
        QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(&box, &drop);

        QCOMPARE(enter.isAccepted(), !file);
        QCOMPARE(drop.isAccepted(), !file);
        QCOMPARE(text.Text(), file ? QStringLiteral("*.m3u") : QStringLiteral("*.m3u*.pls"));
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
        browser::ListBox results;
        widgets::ListBoxView list(results);
        list.resize(300, 200);
        for (int i = 0; i < shortRowsBefore; ++i)
            QVERIFY(results.AddItem(QStringLiteral("/m/%1.m3u").arg(i)));
        QVERIFY(results.AddItem(longPath));
        for (int i = 0; i < shortRowsAfter; ++i)
            QVERIFY(results.AddItem(QStringLiteral("/m/%1.pls").arg(i)));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.flushPending();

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
        browser::ListBox results;
        widgets::ListBoxView list(results);
        list.resize(300, 200);
        QVERIFY(results.AddItem(QStringLiteral("/m/short.m3u")));
        QVERIFY(results.AddItem(longPath));
        QVERIFY(results.AddItem(QStringLiteral("/m/also short.pls")));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.flushPending();

        hover(list, 1);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), longPath);
        for (int fits : {0, 2}) {
            hover(list, fits);
            QTRY_VERIFY(!QToolTip::isVisible());
        }
        hover(list, 1);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), longPath);

        // Wide enough for every row: no tooltip anywhere.
        list.resize(1600, 200);
        QTRY_VERIFY((hover(list, 1), !QToolTip::isVisible()));
    }

    // A path far wider than the screen comes in lines that each fit it,
    // broken after its separators.
    void listBoxTipOfAVeryLongPathFitsTheScreen()
    {
        QString longPath;
        for (int level = 0; level < 60; ++level)
            longPath += QStringLiteral("/folder number %1").arg(level);
        longPath += QStringLiteral("/list.m3u");
        browser::ListBox results;
        widgets::ListBoxView list(results);
        list.resize(300, 200);
        QVERIFY(results.AddItem(longPath));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        hover(list, 0);
        QTRY_VERIFY(shownTip());
        const QStringList lines = QToolTip::text().split(u'\n');
        QVERIFY(lines.size() > 1);
        QCOMPARE(lines.join(QString()), longPath);
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            QVERIFY2(lines[i].endsWith(u'/'), qPrintable(lines[i]));
        const QRect screen = list.screen()->availableGeometry();
        QVERIFY2(screen.contains(shownTip()->frameGeometry()),
                 qPrintable(QStringLiteral("%1 wide").arg(shownTip()->frameGeometry().width())));
    }

    void longTextsWrapWithinTheWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("widthInChars");
        QTest::addColumn<bool>("atSeparators");
        QTest::newRow("fits: unchanged") << QStringLiteral("/music/a.m3u") << 40 << true;
        QTest::newRow("a path: after its separators") << QStringLiteral("/music/rock/live/1999/disc two/a.m3u") << 12 << true;
        QTest::newRow("a path with blanks: still after its separators")
            << QStringLiteral("/my music/the rock/live in 1999/disc two/a b.m3u") << 16 << true;
        QTest::newRow("one name wider than the width: inside it")
            << QStringLiteral("/m/") + QString(60, u'x') + QStringLiteral(".m3u") << 20 << false;
    }
    void longTextsWrapWithinTheWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, widthInChars);
        QFETCH(bool, atSeparators);
        const QFont font;
        const QFontMetrics metrics(font);
        const int width = widthInChars * metrics.horizontalAdvance(u'x');
        const QStringList lines = widgets::wrappedToWidth(text, font, width).split(u'\n');
        QCOMPARE(lines.join(QString()), text);
        QCOMPARE(lines.size() == 1, metrics.horizontalAdvance(text) <= width);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QVERIFY2(metrics.horizontalAdvance(lines[i].trimmed()) <= width, qPrintable(lines[i]));
            if (atSeparators && i + 1 < lines.size())
                QVERIFY2(lines[i].endsWith(u'/'), qPrintable(lines[i]));
        }
    }

    // Entries are drawn no wider than the first one's row, indented by their
    // level; a name cut short there tips the whole name.
    void dirListTipsTheWholeNameOfEntriesCutShort()
    {
        const QString longName = QStringLiteral("a folder with a name far too long for the folder list");
        ShownFolder shown({"p/" + longName + "/", "p/x/"});
        auto &view = shown.view;
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.flushPending();
        const int longRow = rowShowing(view, longName), shortRow = rowShowing(view, QStringLiteral("x"));
        QVERIFY(longRow >= 0 && shortRow >= 0);

        hover(view, longRow);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), longName);
        hover(view, shortRow);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // A message reads as it is written, markup included.
    void messagesShowTheirTextAsPlainText()
    {
        widgets::installMessageBoxes();
        const QString text = QStringLiteral("Path not found: /music/<i>Best of</i> & <b>more</b>");
        QString heard;
        QString title;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            heard = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            box->accept();
        });
        process::showMessage(text);
        process::setMessagePresenter({});
        QCOMPARE(heard, text);
        QCOMPARE(title, QStringLiteral("Quorvel"));
    }
};

QTEST_MAIN(TestViews)
#include "tst_views.moc"
