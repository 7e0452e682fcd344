#include "reading/FolderSource.h"
#include "filesystem/Volumes.h"
#include "support/HostileMount.h"
#include "support/PaintCounter.h"
#include "support/WindowFixture.h"

#include <QJsonObject>
#include <QScopeGuard>
#include <QStandardPaths>

namespace {

// Whether the window's thread handles events: a repaint asked for arrives.
bool answers(QWidget &widget)
{
    PaintCounter counter;
    widget.installEventFilter(&counter);
    widget.update();
    const bool painted = QTest::qWaitFor([&] { return counter.paints > 0; }, 5'000);
    widget.removeEventFilter(&counter);
    return painted;
}

bool showsBusy(const QWidget &widget)
{
    return widget.testAttribute(Qt::WA_SetCursor) && widget.cursor().shape() == Qt::BusyCursor;
}

} // namespace

// The window never waits on a disk while browsing: a folder whose open,
// listing or look-up hangs (a dead network share) is read on a reader's
// thread while the window paints and answers, keeps the folder shown on
// screen until it has been read, and gives way to the user's next choice.
class TestHungBrowsing : public QObject
{
    Q_OBJECT

    std::unique_ptr<HostileMount> mount;
    std::unique_ptr<DesktopRecorder> desktop;
    std::unique_ptr<SearchWindow> window;
    std::unique_ptr<WindowControls> ui;
    QString held; // the folder whose call hangs

    // The mount's root shown in the folder list, "music" highlighted; its
    // opening hangs in the way the row gives.
    void showRootOfMountWith(const QString &heldFolder, const QString &call)
    {
        if (const QString reason = HostileMount::unavailableReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        held = heldFolder;
        mount = std::make_unique<HostileMount>(
            QStringList{"music/held/h.m3u", "music/m.m3u", "other/o.m3u"},
            QJsonObject{{held, QJsonObject{{"stall", call}, {"seconds", 60}}}});
        QVERIFY2(mount->isLive(), qPrintable(mount->error()));
        window = std::make_unique<SearchWindow>();
        ui = std::make_unique<WindowControls>(*window);
        QVERIFY(openAndWait(*ui->dirList, mount->root()));
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        ui->mnuPath->trigger();
        ui->txtSearchSpec->setText("*.m3u");
        ui->dirList->setListIndex(0); // music
        QCOMPARE(ui->dirList->List(0), mount->path("music"));
    }

    void openMusic()
    {
        ui->dirListView->setFocus();
        QTest::keyClick(ui->dirListView, Qt::Key_Return);
        QTRY_COMPARE(mount->waiting(held), 1);
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { desktop = std::make_unique<DesktopRecorder>(); }
    void cleanup()
    {
        process::setWaitObserverForTesting({});
        if (mount)
            mount->release(held);
        ui.reset();
        window.reset();
        QTRY_COMPARE_WITH_TIMEOUT(reading::FolderSource::threadsAlive(), 0, 20'000);
        mount.reset();
        desktop.reset();
    }

    // Which call hangs: the open of the folder, its listing, or the look
    // at a subfolder its listing needs (every stat of it hangs).
    void hangs_data()
    {
        QTest::addColumn<QString>("heldFolder");
        QTest::addColumn<QString>("call");
        QTest::newRow("open") << "music" << "opendir";
        QTest::newRow("listing") << "music" << "readdir";
        QTest::newRow("look-up") << "music/held" << "getattr";
    }

    void openingAHungFolderLeavesTheWindowAnswering_data() { hangs_data(); }
    void openingAHungFolderLeavesTheWindowAnswering()
    {
        QFETCH(QString, heldFolder);
        QFETCH(QString, call);
        showRootOfMountWith(heldFolder, call);
        int changes = 0;
        connect(ui->dirList, &browser::DirList::shownChanged, this, [&] { ++changes; });
        openMusic();
        QVERIFY(answers(*ui->lstFoundFilesView->viewport()));
        QVERIFY(answers(*ui->dirListView->viewport()));
        QVERIFY(ui->dirList->opening());
        QVERIFY(showsBusy(*ui->Picture1));
        // The lists show the folder they showed until the new one is read.
        QCOMPARE(ui->dirList->Path(), mount->root());
        QCOMPARE(ui->filList->Path(), mount->root());
        QCOMPARE(changes, 0);

        QTest::keyClick(ui->dirListView, Qt::Key_Escape);
        QVERIFY(!ui->dirList->opening());
        QVERIFY(!showsBusy(*ui->Picture1));
        QVERIFY(window->isVisible());
        // The read that answers after it was given up is dropped.
        mount->release(held);
        QTRY_COMPARE(reading::FolderSource::threadsAlive(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(ui->dirList->Path(), mount->root());
        QCOMPARE(changes, 0);
        QVERIFY(desktop->messages.isEmpty());
    }

    // The latest choice wins: another folder chosen meanwhile is shown,
    // and the hung one, when it answers, changes nothing.
    void folderChosenWhileAnotherHangsReplacesIt()
    {
        showRootOfMountWith("music", "opendir");
        openMusic();
        ui->dirList->setListIndex(1); // other
        QTest::keyClick(ui->dirListView, Qt::Key_Return);
        QTRY_COMPARE(ui->dirList->Path(), mount->path("other"));
        QVERIFY(!ui->dirList->opening());
        QCOMPARE(ui->filList->List(0), QStringLiteral("o.m3u"));
        mount->release(held);
        QTRY_COMPARE(reading::FolderSource::threadsAlive(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(ui->dirList->Path(), mount->path("other"));
    }

    // Search pressed while a folder is being opened waits for it and then
    // searches it; the window answers meanwhile.
    void searchWaitsForTheFolderBeingOpened()
    {
        showRootOfMountWith("music", "opendir");
        openMusic();
        bool answered = false;
        process::setWaitObserverForTesting([&] {
            if (answered)
                return;
            answered = answers(*ui->lstFoundFilesView->viewport());
            mount->release(held);
        });
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        QVERIFY(answered);
        QCOMPARE(ui->dirList->Path(), mount->path("music"));
        QCOMPARE(ui->results(), (QStringList{mount->path("music/held/h.m3u"), mount->path("music/m.m3u")}));
    }

    // Esc stops that wait and gives the folder up: nothing is searched.
    void escapeStopsTheWaitOfSearch()
    {
        showRootOfMountWith("music", "opendir");
        openMusic();
        QVERIFY(ui->lstFoundFiles->AddItem("earlier result"));
        bool pressed = false;
        process::setWaitObserverForTesting([&] {
            if (!std::exchange(pressed, true))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        QVERIFY(pressed);
        QVERIFY(!ui->dirList->opening());
        QVERIFY(!window->searchRunning());
        QCOMPARE(ui->dirList->Path(), mount->root());
        QCOMPARE(ui->results(), QStringList{"earlier result"});
        QCOMPARE(desktop->yields, 0);
    }

    // A drive whose mount point hangs is listed at once, from the mount
    // table alone: it is looked at on a reader's thread.
    void hungMountPointNeverHoldsTheDriveList()
    {
        if (const QString reason = HostileMount::unavailableReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        held = ".";
        mount = std::make_unique<HostileMount>(QStringList{"music/"},
                                               QJsonObject{{held, QJsonObject{{"stall", "getattr"}, {"seconds", 60}}}});
        QVERIFY2(mount->isLive(), qPrintable(mount->error()));
        const QString point = mount->root();
        filesystem::setMountSourceForTesting([point] {
            return std::vector<filesystem::Volume>{{"/", "/dev/vda", "ext4"}, {point, "/dev/sdz1", "ext4"}};
        });
        const auto restore = qScopeGuard([] { filesystem::setMountSourceForTesting({}); });
        window = std::make_unique<SearchWindow>();
        ui = std::make_unique<WindowControls>(*window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(mount->waiting(held) > 0);
        ui->drvListView->showPopup();
        QVERIFY(answers(*ui->drvListView->view()->viewport()));
        QCOMPARE(ui->drvListView->findText(point), 1);
        ui->drvListView->hidePopup();
    }
};

QTEST_MAIN(TestHungBrowsing)
#include "tst_hungbrowsing.moc"
