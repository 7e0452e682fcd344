#include "support/TreeFixture.h"
#include "support/WindowFixture.h"

#include <QDrag>
#include <QMimeData>

namespace {

// A mouse event at a point of the screen, as the window system delivers it.
void sendMouse(QWidget *to, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, to->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

} // namespace

// Results dragged out of the main window where a drag runs an event loop
// of its own until the button is let go, as on X11 (the offscreen platform
// ends a drag at once). A drag started during a search runs inside the
// walk's yield: the search waits for it and goes on once it is over.
class TestResultDrag : public QObject
{
    Q_OBJECT

    std::unique_ptr<TreeFixture> tree;
    std::unique_ptr<DesktopRecorder> desktop;
    std::unique_ptr<SearchWindow> window;
    std::unique_ptr<WindowControls> ui;

    // Drags the first result; `whileDragging` runs inside the drag's own
    // event loop, given the drag, and must end it.
    void dragFirstResult(const std::function<void(QDrag &)> &whileDragging)
    {
        QWidget *viewport = ui->lstFoundFilesView->viewport();
        bool ran = false;
        QTimer::singleShot(0, viewport, [&] {
            if (QDrag *drag = ui->lstFoundFilesView->findChild<QDrag *>()) {
                ran = true;
                whileDragging(*drag);
            }
        });
        const QPoint onFirst = viewport->mapToGlobal(centreOfRow(*ui->lstFoundFilesView, 0));
        const QPoint away = onFirst + QPoint(QApplication::startDragDistance() + 4, 0);
        sendMouse(viewport, QEvent::MouseButtonPress, onFirst, Qt::LeftButton, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseMove, away, Qt::NoButton, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseMove, away + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
        QVERIFY2(ran, "no drag ran");
    }

    // Moves the dragged result over a control and lets go there (over the
    // result list, on its second entry); none: Esc ends the drag instead.
    void endDrag(const QString &over)
    {
        QWidget *viewport = ui->lstFoundFilesView->viewport();
        if (over.isEmpty()) {
            QTest::keyClick(ui->lstFoundFilesView, Qt::Key_Escape);
            return;
        }
        QWidget *target = ui->find<QWidget>(qPrintable(over));
        const QPoint at = target == ui->lstFoundFilesView
                              ? viewport->mapToGlobal(centreOfRow(*ui->lstFoundFilesView, 1))
                              : target->mapToGlobal(target->rect().center());
        sendMouse(viewport, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() == u"offscreen")
            QSKIP("the offscreen platform's drag runs no event loop of its own");
    }
    void init()
    {
        tree = std::make_unique<TreeFixture>(QStringList{"music/a.m3u", "music/rock/r.M3U", "music/rock/old/o.m3u",
                                                         "music/jazz/j.m3u", "music/jazz/j.mp3"});
        QDir::setCurrent(tree->root());
        desktop = std::make_unique<DesktopRecorder>();
        window = std::make_unique<SearchWindow>();
        ui = std::make_unique<WindowControls>(*window);
        QVERIFY(openAndWait(*ui->dirList, tree->path("music")));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ui->mnuPath->trigger();
        ui->txtSearchSpec->setText("*.m3u");
    }
    void cleanup()
    {
        ui.reset();
        window.reset();
        desktop.reset();
        QDir::setCurrent(QDir::rootPath());
        tree.reset();
    }

    // Wherever the drag ends, the search is still running while the drag
    // lasts and walks on to its end once it is over, whole; the browser the
    // search holds takes nothing from the drag; nothing is saved or opened,
    // and the highlight is where the press put it.
    void dragDuringAWalkLeavesItWhole_data()
    {
        QTest::addColumn<QString>("over");
        QTest::newRow("let go over the pattern box") << "txtSearchSpec";
        QTest::newRow("let go over the folder list") << "dirList";
        QTest::newRow("let go over the result list") << "lstFoundFiles";
        QTest::newRow("Esc") << QString();
    }
    void dragDuringAWalkLeavesItWhole()
    {
        QFETCH(QString, over);
        QString carried;
        bool searchingWhileDragged = false;
        desktop->atYield = [&](int yield) {
            if (yield != 4)
                return; // by then the walk has found the files below rock
            dragFirstResult([&](QDrag &drag) {
                carried = drag.mimeData()->text();
                searchingWhileDragged = window->searchRunning();
                endDrag(over);
            });
            if (over.isEmpty()) // the button is let go after the drag
                sendMouse(ui->lstFoundFilesView, QEvent::MouseButtonRelease, QCursor::pos(), Qt::LeftButton, Qt::NoButton);
        };
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);

        QCOMPARE(carried, tree->path("music/rock/old/o.m3u"));
        QVERIFY(searchingWhileDragged);
        QCOMPARE(ui->results(), (QStringList{tree->path("music/rock/old/o.m3u"), tree->path("music/rock/r.M3U"),
                                             tree->path("music/jazz/j.m3u"), tree->path("music/a.m3u")}));
        QCOMPARE(desktop->yields, 4);
        QVERIFY(!window->searchRunning());
        QCOMPARE(ui->txtSearchSpec->text(), QStringLiteral("*.m3u"));
        QCOMPARE(ui->filList->Pattern(), QStringLiteral("*.m3u"));
        QCOMPARE(ui->dirList->Path(), tree->path("music"));
        QCOMPARE(ui->dirList->ListIndex(), -1);
        QCOMPARE(ui->lstFoundFiles->ListIndex(), 0);
        QVERIFY(desktop->saves.isEmpty());
        QVERIFY(desktop->opened.isEmpty());
        QVERIFY(desktop->messages.isEmpty());
        QVERIFY(desktop->endCodes.isEmpty());
        QVERIFY(window->isVisible());
    }

    // With no search running the browser is the user's, but a result let
    // go over it changes nothing either; nor does one let go over another
    // result, the release that ended the drag included.
    void dragAfterASearchChangesNothing_data()
    {
        QTest::addColumn<QString>("over");
        QTest::newRow("let go over the pattern box") << "txtSearchSpec";
        QTest::newRow("let go over the folder list") << "dirList";
        QTest::newRow("let go over the result list") << "lstFoundFiles";
    }
    void dragAfterASearchChangesNothing()
    {
        QFETCH(QString, over);
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        const QStringList found = ui->results();
        QTest::mouseClick(ui->lstFoundFilesView->viewport(), Qt::LeftButton, {}, centreOfRow(*ui->lstFoundFilesView, 0));

        QString carried;
        dragFirstResult([&](QDrag &drag) {
            carried = drag.mimeData()->text();
            endDrag(over);
        });
        QTRY_VERIFY(!ui->lstFoundFilesView->findChild<QDrag *>());

        QCOMPARE(carried, found.first());
        QCOMPARE(ui->results(), found);
        QCOMPARE(ui->lstFoundFiles->ListIndex(), 0);
        QCOMPARE(ui->txtSearchSpec->text(), QStringLiteral("*.m3u"));
        QCOMPARE(ui->filList->Pattern(), QStringLiteral("*.m3u"));
        QCOMPARE(ui->dirList->Path(), tree->path("music"));
        QCOMPARE(ui->dirList->ListIndex(), -1);
        QVERIFY(desktop->saves.isEmpty());
        QVERIFY(desktop->opened.isEmpty());
        QVERIFY(window->isVisible());
    }
};

QTEST_MAIN(TestResultDrag)
#include "tst_resultdrag.moc"
