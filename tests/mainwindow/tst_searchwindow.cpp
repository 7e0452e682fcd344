#include "support/TreeFixture.h"
#include "support/WindowFixture.h"

#include "filesystem/ReadAhead.h"

#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>

#include <condition_variable>
#include <mutex>

namespace {

// Holds a reading thread's read of one folder until released, as a hung
// network mount holds it. Shared with the thread, which may outlive a test.
struct StalledFolder
{
    QString path;
    std::mutex mutex;
    std::condition_variable changed;
    bool reached = false;
    bool released = false;

    void hold()
    {
        std::unique_lock lock(mutex);
        reached = true;
        changed.wait(lock, [this] { return released; });
    }
    bool isReached()
    {
        std::lock_guard lock(mutex);
        return reached;
    }
    void release()
    {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
    Q_OBJECT
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

QStringList prefixed(const QString &root, const QStringList &relative)
{
    QStringList full;
    for (const QString &r : relative)
        full << root + '/' + r;
    return full;
}

} // namespace

// The main window driven with keys and clicks on the offscreen platform.
class TestSearchWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TreeFixture> tree;
    std::unique_ptr<DesktopRecorder> desktop;
    std::unique_ptr<SearchWindow> window;
    std::unique_ptr<WindowControls> ui;

    void showOn(const QString &folder)
    {
        ui->dirList->setPath(folder);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

private slots:
    void init()
    {
        tree = std::make_unique<TreeFixture>(QStringList{"music/a.m3u", "music/rock/r.M3U", "music/rock/old/o.m3u",
                                                         "music/jazz/j.m3u", "music/jazz/j.mp3", "other/x.m3u"});
        QDir::setCurrent(tree->root());
        desktop = std::make_unique<DesktopRecorder>();
        window = std::make_unique<SearchWindow>();
        ui = std::make_unique<WindowControls>(*window);
    }
    void cleanup()
    {
        ui.reset();
        window.reset();
        desktop.reset();
        QDir::setCurrent(QDir::rootPath());
        tree.reset();
    }

    void startsOnTheWorkingFolderWithTheDefaultPattern()
    {
        QCOMPARE(ui->dirList->Path(), tree->root());
        QCOMPARE(ui->filList->Path(), tree->root());
        QCOMPARE(ui->txtSearchSpec->text(), QStringLiteral("*.*"));
        QCOMPARE(ui->filList->Pattern(), QStringLiteral("*.*"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Quorvel"));
        QCOMPARE(ui->lblCriteria->text(), QStringLiteral("Search &Criteria:"));
        QCOMPARE(ui->cmdExit->text(), QStringLiteral("E&xit"));
        QCOMPARE(ui->Command1->text(), QStringLiteral("&Close"));
    }

    void heightRuleSetsOuterHeightsOnly()
    {
        showOn(tree->path("music"));
        const int width = window->frameGeometry().width();
        const int collapsed = twipsToPixels(*window, 7385);
        const int expanded = twipsToPixels(*window, 10500);
        QCOMPARE(window->frameGeometry().height(), collapsed);
        ui->mnuPath->trigger();
        QCOMPARE(window->frameGeometry().height(), expanded);
        ui->mnuPath->trigger();
        QCOMPARE(window->frameGeometry().height(), expanded);
        QTest::mouseClick(ui->Command1, Qt::LeftButton);
        QCOMPARE(window->frameGeometry().height(), collapsed);
        QTest::mouseClick(ui->Command1, Qt::LeftButton);
        QCOMPARE(window->frameGeometry().height(), collapsed);
        QCOMPARE(window->frameGeometry().width(), width);
        QCOMPARE(window->minimumSize(), window->maximumSize()); // not resizable
        QVERIFY(ui->cmdSearch->isVisible() && ui->cmdSearch->isEnabled());
        QVERIFY(desktop->saves.isEmpty());
    }

    void controlsSitAtTheirPlaces()
    {
        showOn(tree->path("music"));
        const QWidget &w = *window;
        QCOMPARE(ui->cmdSearch->geometry(), QRect(twipsToPixels(w, 6480), twipsToPixels(w, 8880), twipsToPixels(w, 1200),
                                                  twipsToPixels(w, 360)));
        QCOMPARE(ui->lstFoundFiles->geometry().topLeft(), QPoint(twipsToPixels(w, 120), twipsToPixels(w, 120)));
        QCOMPARE(ui->Picture1->geometry().top(), twipsToPixels(w, 6840));
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(window->geometry().topLeft(), QPoint(twipsToPixels(w, 4770), twipsToPixels(w, 915)));
        QCOMPARE(window->font().pointSizeF(), 8.25);
        QVERIFY(window->font().bold());
    }

    void captionsFitTheirControls()
    {
        showOn(tree->path("music"));
        const QList<QPair<QWidget *, QString>> captioned{{ui->lblCriteria, ui->lblCriteria->text()},
                                                        {ui->cmdSearch, ui->cmdSearch->text()},
                                                        {ui->cmdExit, ui->cmdExit->text()},
                                                        {ui->Command1, ui->Command1->text()}};
        for (const auto &[control, caption] : captioned) {
            const int needed = control->fontMetrics().horizontalAdvance(QString(caption).remove('&'));
            QVERIFY2(needed <= control->width(), qPrintable(caption + " needs " + QString::number(needed) + " px of "
                                                            + QString::number(control->width())));
        }
        QVERIFY(ui->lblCriteria->fontMetrics().height() <= ui->lblCriteria->height());
    }

    void tabOrderStartsOnSearch()
    {
        showOn(tree->path("music"));
        QCOMPARE(QApplication::focusWidget(), ui->cmdSearch);
        const QList<QWidget *> order{ui->cmdExit, ui->Picture1, ui->txtSearchSpec, ui->filList, ui->dirList,
                                     ui->drvList, ui->Picture2, ui->lstFoundFiles, ui->Command1, ui->cmdSearch};
        for (QWidget *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void enterPressesSearchUnlessAnotherButtonHasFocus_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("result list") << "lstFoundFiles";
        QTest::newRow("pattern box") << "txtSearchSpec";
        QTest::newRow("file list") << "filList";
        QTest::newRow("drive list") << "drvList";
        QTest::newRow("search button") << "cmdSearch";
        QTest::newRow("panel") << "Picture2";
    }
    void enterPressesSearchUnlessAnotherButtonHasFocus()
    {
        QFETCH(QString, focus);
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        QWidget *target = ui->find<QWidget>(qPrintable(focus));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(ui->results(), prefixed(tree->root(), {"music/rock/old/o.m3u", "music/rock/r.M3U", "music/jazz/j.m3u",
                                                        "music/a.m3u"}));
        QCOMPARE(window->frameGeometry().height(), twipsToPixels(*window, 7385));
    }

    void enterOnAnotherButtonPressesThatButton()
    {
        showOn(tree->path("music"));
        ui->Command1->setFocus();
        ui->mnuPath->trigger();
        QTest::keyClick(ui->Command1, Qt::Key_Return);
        QCOMPARE(window->frameGeometry().height(), twipsToPixels(*window, 7385));
        QVERIFY(ui->results().isEmpty());
        ui->cmdExit->setFocus();
        QTest::keyClick(ui->cmdExit, Qt::Key_Enter);
        QCOMPARE(desktop->endCodes, QList<int>{0});
        QCOMPARE(desktop->saves.size(), 1);
    }

    void accessKeysPressTheirButtons()
    {
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        // An access key presses its button the way a click does, a moment later.
        QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(ui->results().size(), 4);
        QVERIFY(desktop->endCodes.isEmpty());
        QTest::keyClick(window->windowHandle(), Qt::Key_X, Qt::AltModifier);
        QTRY_COMPARE(desktop->endCodes, QList<int>{0});
        QCOMPARE(desktop->saves.size(), 1);
        QCOMPARE(desktop->saves[0].path, tree->path("music"));
        QCOMPARE(desktop->saves[0].spec, QStringLiteral("*.m3u"));
    }

    void altCIsSharedByTheLabelAndClose()
    {
        showOn(tree->path("music"));
        ui->mnuPath->trigger();
        QSet<QWidget *> reached;
        for (int press = 0; press < 2; ++press) {
            QTest::keyClick(window->windowHandle(), Qt::Key_C, Qt::AltModifier);
            reached.insert(QApplication::focusWidget());
        }
        // An access key two controls share only moves the focus between them.
        QCOMPARE(reached, (QSet<QWidget *>{ui->txtSearchSpec, ui->Command1}));
        QTest::qWait(200);
        QCOMPARE(window->frameGeometry().height(), twipsToPixels(*window, 10500));
    }

    void iChoosesInstructionsInTheOpenMenu()
    {
        showOn(tree->path("music"));
        auto *settingsMenu = window->findChild<QMenu *>("mnuSettings");
        QVERIFY(settingsMenu);
        QCOMPARE(settingsMenu->title(), QStringLiteral("Settings"));
        QCOMPARE(settingsMenu->actions(), (QList<QAction *>{ui->muninstr, ui->mnuPath}));
        settingsMenu->popup(window->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(settingsMenu));
        QTest::keyClick(settingsMenu, Qt::Key_I);
        QTRY_COMPARE(desktop->opened.size(), 1);
        QVERIFY(desktop->opened[0].endsWith("/instructions.txt"));
    }

    void escapePressesNothing()
    {
        showOn(tree->path("music"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(window->isVisible());
        QVERIFY(ui->results().isEmpty());
        QVERIFY(desktop->endCodes.isEmpty());
        QVERIFY(desktop->saves.isEmpty());
    }

    void navigateFirstOpensTheHighlightedFolderThenSearchesIt()
    {
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        ui->lstFoundFiles->AddItem("stale entry");
        ui->dirList->setListIndex(1); // rock, highlighted but not opened
        QCOMPARE(ui->dirList->Path(), tree->path("music"));
        ui->dirList->setFocus();
        QTest::keyClick(ui->dirList, Qt::Key_Return);
        QVERIFY(ui->results().isEmpty());
        QCOMPARE(desktop->yields, 0);
        QCOMPARE(ui->dirList->Path(), tree->path("music/rock"));
        QCOMPARE(ui->filList->Path(), tree->path("music/rock"));
        QTest::keyClick(ui->dirList, Qt::Key_Return);
        QCOMPARE(ui->results(), prefixed(tree->root(), {"music/rock/old/o.m3u", "music/rock/r.M3U"}));
    }

    void twoPressesGiveTheSameList()
    {
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.M3U");
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        const QStringList first = ui->results();
        QCOMPARE(first.size(), 4);
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        QCOMPARE(ui->results(), first);
        QCOMPARE(ui->dirList->Path(), tree->path("music"));
        QCOMPARE(ui->filList->Path(), tree->path("music"));
    }

    void typingSetsThePatternAtEveryKeystroke()
    {
        showOn(tree->path("music"));
        ui->txtSearchSpec->setFocus();
        QCOMPARE(ui->txtSearchSpec->selectedText(), QStringLiteral("*.*"));
        QStringList seen;
        connect(ui->txtSearchSpec, &QLineEdit::textChanged, this, [&] { seen << ui->filList->Pattern(); });
        QTest::keyClicks(ui->txtSearchSpec, "*.mp3");
        QCOMPARE(seen, (QStringList{"*", "*.", "*.m", "*.mp", "*.mp3"}));
        QCOMPARE(ui->filList->ListCount(), 0);
        ui->txtSearchSpec->selectAll();
        QTest::keyClick(ui->txtSearchSpec, Qt::Key_Delete);
        QCOMPARE(ui->filList->Pattern(), QString());
    }

    void patternBoxGainingFocusSelectsAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("pattern") << "*.m3u;*.pls";
        QTest::newRow("empty") << "";
    }
    void patternBoxGainingFocusSelectsAll()
    {
        QFETCH(QString, text);
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText(text);
        ui->txtSearchSpec->setFocus(Qt::MouseFocusReason);
        QCOMPARE(ui->txtSearchSpec->selectionStart(), text.isEmpty() ? -1 : 0);
        QCOMPARE(ui->txtSearchSpec->selectedText(), text);
    }

    void doubleClickInDirectoryListOpensTheFolder()
    {
        showOn(tree->path("music"));
        ui->mnuPath->trigger();
        settle();
        const int ancestorRows = int(tree->path("music").count('/')) + 1;
        QTest::mouseDClick(ui->dirList->viewport(), Qt::LeftButton, {}, centreOfRow(*ui->dirList, ancestorRows + 0));
        QCOMPARE(ui->dirList->Path(), tree->path("music/jazz"));
        QCOMPARE(ui->filList->Path(), tree->path("music/jazz"));
        QCOMPARE(ui->dirList->ListIndex(), -1);
    }

    void openingAFolderRemovedSinceListedShowsTheFolderAgain()
    {
        showOn(tree->path("music"));
        ui->dirList->setListIndex(0);
        QVERIFY(QDir(tree->path("music/jazz")).removeRecursively());
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        QVERIFY(desktop->messages.isEmpty());
        QVERIFY(desktop->endCodes.isEmpty());
        QCOMPARE(ui->dirList->Path(), tree->path("music"));
        QCOMPARE(ui->dirList->ListCount(), 1);
        QCOMPARE(ui->filList->Path(), ui->dirList->Path());
    }

    void unreadableDriveFlipsBackSilently()
    {
        const QString usb = tree->path("other");
        filesystem::setMountSourceForTesting([usb] {
            return std::vector<filesystem::Volume>{{"/", "/dev/vda", "ext4"}, {usb, "/dev/sdb1", "vfat"}};
        });
        filesystem::ListingCache::instance().setAccessHookForTesting([usb](const QString &folder) {
            if (folder == usb)
                throw filesystem::Failure(filesystem::DeviceUnavailable);
        });
        SearchWindow w;
        WindowControls controls(w);
        controls.dirList->setPath(tree->path("music"));
        w.show();
        controls.drvList->showPopup();
        controls.drvList->hidePopup();
        const int usbIndex = controls.drvList->findText(usb);
        QVERIFY(usbIndex >= 0);
        controls.drvList->setFocus();
        controls.drvList->setCurrentIndex(0);
        emit controls.drvList->activated(usbIndex);
        QVERIFY(desktop->messages.isEmpty());
        QCOMPARE(controls.drvList->Drive(), QStringLiteral("/"));
        QCOMPARE(controls.dirList->Path(), QStringLiteral("/"));
        QCOMPARE(controls.filList->Path(), controls.dirList->Path());
        filesystem::setMountSourceForTesting({});
    }

    void searchPressedDuringAWalkIsIgnored()
    {
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        desktop->atYield = [this](int yield) {
            if (yield == 2) {
                QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::AltModifier);
                QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
            }
        };
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        QCOMPARE(desktop->yields, 4);
        QCOMPARE(ui->results().size(), 4);
        QVERIFY(!window->searchRunning());
    }

    void escapeDuringAWalkStopsItAndKeepsWhatWasFound()
    {
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        desktop->atYield = [this](int yield) {
            if (yield == 4)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        };
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        QCOMPARE(desktop->yields, 4);
        QCOMPARE(ui->results(), prefixed(tree->root(), {"music/rock/old/o.m3u", "music/rock/r.M3U"}));
        QCOMPARE(ui->dirList->Path(), tree->path("music"));
        QCOMPARE(ui->filList->Path(), tree->path("music"));
        QVERIFY(window->isVisible());
        QVERIFY(desktop->messages.isEmpty());
    }

    // A folder whose read stalls freezes nothing: while the walk waits for
    // it, the window paints and Esc stops the search.
    void stalledFolderLeavesTheWindowAnswering()
    {
        auto stalled = std::make_shared<StalledFolder>();
        stalled->path = tree->path("music/jazz");
        filesystem::ReadAhead::setReadHookForTesting([stalled](const QString &folder) {
            if (folder == stalled->path)
                stalled->hold();
        });
        const auto release = qScopeGuard([stalled] {
            filesystem::ReadAhead::setReadHookForTesting({});
            stalled->release();
            process::setWaitObserver({});
        });
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        PaintCounter counter;
        ui->lstFoundFiles->viewport()->installEventFilter(&counter);
        // The walk comes to jazz last, after rock and rock/old.
        desktop->atYield = [&](int yield) {
            if (yield == 1)
                QTRY_VERIFY(stalled->isReached());
        };
        int waits = 0;
        int paintsAtFirstWait = -1;
        int paintsBeforeEsc = -1;
        process::setWaitObserver([&] {
            ++waits;
            if (waits == 1) {
                paintsAtFirstWait = counter.paints;
                ui->lstFoundFiles->viewport()->update();
            } else if (paintsBeforeEsc < 0 && counter.paints > paintsAtFirstWait) {
                paintsBeforeEsc = counter.paints;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
        });
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        QVERIFY(paintsBeforeEsc > paintsAtFirstWait);
        QCOMPARE(desktop->yields, 3);
        QCOMPARE(ui->results(), prefixed(tree->root(), {"music/rock/old/o.m3u", "music/rock/r.M3U"}));
        QCOMPARE(ui->dirList->Path(), tree->path("music"));
        QVERIFY(window->isVisible());
        QVERIFY(desktop->messages.isEmpty());
        // The read-ahead ended with the walk; the stalled thread goes when
        // its read returns.
        QTRY_COMPARE(filesystem::ReadAhead::runningThreadsForTesting(), 1);
        stalled->release();
        QTRY_COMPARE(filesystem::ReadAhead::runningThreadsForTesting(), 0);
    }

    void commandsInsideAWalkLeaveItWhole_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Enter") << "enter";
        QTest::newRow("Path") << "path";
        QTest::newRow("Close") << "close";
        QTest::newRow("Instructions") << "instructions";
        QTest::newRow("drive list key") << "drive";
        QTest::newRow("folder list keys") << "folders";
        QTest::newRow("result list click") << "select";
    }
    void commandsInsideAWalkLeaveItWhole()
    {
        QFETCH(QString, command);
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        desktop->atYield = [&](int yield) {
            if (yield != 2)
                return;
            if (command == "enter") {
                QTest::keyClick(ui->lstFoundFiles, Qt::Key_Return);
            } else if (command == "path") {
                ui->mnuPath->trigger();
            } else if (command == "close") {
                QTest::keyClick(ui->Command1, Qt::Key_Return);
            } else if (command == "instructions") {
                ui->muninstr->trigger();
            } else if (command == "drive") {
                QTest::keyClick(ui->drvList, Qt::Key_Down);
                QTest::keyClick(ui->drvList, Qt::Key_Up);
            } else if (command == "folders") {
                QTest::keyClick(ui->dirList, Qt::Key_Home);
                QTest::keyClick(ui->dirList, Qt::Key_Return);
            } else {
                QTest::mouseClick(ui->lstFoundFiles->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
            }
        };
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        QCOMPARE(ui->results(), prefixed(tree->root(), {"music/rock/old/o.m3u", "music/rock/r.M3U", "music/jazz/j.m3u",
                                                        "music/a.m3u"}));
        QCOMPARE(desktop->yields, 4);
        QCOMPARE(ui->dirList->Path(), tree->path("music"));
        QCOMPARE(ui->filList->Path(), tree->path("music"));
        QVERIFY(desktop->messages.isEmpty());
        QVERIFY(desktop->endCodes.isEmpty());
        QCOMPARE(window->frameGeometry().height(), twipsToPixels(*window, command == "path" ? 10500 : 7385));
        QCOMPARE(desktop->opened.size(), command == "instructions" ? 1 : 0);
    }

    void browserIgnoresTheUserDuringAWalk()
    {
        showOn(tree->path("music"));
        ui->mnuPath->trigger();
        settle();
        ui->txtSearchSpec->setText("*.m3u");
        desktop->atYield = [this](int yield) {
            if (yield != 2)
                return;
            QTest::mouseDClick(ui->dirList->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            QTest::keyClicks(ui->txtSearchSpec, "zzz");
            QTest::mouseClick(ui->Command1, Qt::LeftButton); // still works
        };
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        QCOMPARE(ui->txtSearchSpec->text(), QStringLiteral("*.m3u"));
        QCOMPARE(ui->results().size(), 4);
        QCOMPARE(ui->dirList->Path(), tree->path("music"));
        QCOMPARE(window->frameGeometry().height(), twipsToPixels(*window, 7385));
    }
};

QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
