/*
 * Drives the main search window through real key presses, clicks and menu actions on the offscreen
 * platform, then checks what the browser panel, the result list and the recording desktop object
 * hold afterwards. Each test gets a fresh folder tree, desktop recorder, window and control lookup
 * from init, and cleanup drops them in reverse order. A search runs to its end inside the click
 * that starts it: desktop->atYield is called at each yield of the walk, so a test acts mid-search
 * there, then checks the yield count and the results once the click returns. Volume lists and
 * folder read faults or stalls are injected through filesystem testing hooks.
 */
#include "support/TreeFixture.h"
#include "support/PaintCounter.h"
#include "support/WindowFixture.h"

#include "browser/PatternText.h"
#include "reading/FolderSource.h"
#include "filesystem/OpenFolder.h"

#include <QAccessible>
#include <QClipboard>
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
    // The folder whose Open step is held. The fault hook compares each folder it is given against
    // this path.
    QString path;
    // Guards reached and released, which the reading thread and the test thread both touch.
    std::mutex mutex;
    // Wakes the held reading thread once released is set.
    std::condition_variable changed;
    // Set by the reading thread when it enters hold; the test polls it to know the read is stuck.
    bool reached = false;
    // Once true it stays true, so a hold that starts after release returns at once.
    bool released = false;

    // Runs on the reading thread. It marks reached, then blocks until release sets released.
    void hold()
    {
        std::unique_lock lock(mutex);
        reached = true;
        // The predicate wait ignores spurious wakeups and returns at once if release came first.
        changed.wait(lock, [this] { return released; });
    }
    // Takes the lock because reached is written from the reading thread.
    bool isReached()
    {
        std::lock_guard lock(mutex);
        return reached;
    }
    // May run twice, from the test body and from its scope guard; the second call only sets
    // released to true again.
    void release()
    {
        std::lock_guard lock(mutex);
        released = true;
        // notify_all wakes every read held on this folder, not just one.
        changed.notify_all();
    }
};

// Joins root and each relative path with '/' and keeps their order, giving the absolute paths
// ui->results() is compared with. An empty list gives an empty list.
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
    // Its hooks and records (atYield, yields, saves, opened, messages, endCodes) are what the
    // tests read to see what the window did outside itself.
    std::unique_ptr<DesktopRecorder> desktop;
    std::unique_ptr<SearchWindow> window;
    // Built from *window, so cleanup resets it before the window.
    std::unique_ptr<WindowControls> ui;

    // Opens the folder before showing, so the window first appears on it. It waits for activation
    // so that key clicks and focus checks reach the window. A failing QVERIFY here returns only
    // from this helper, and the calling test goes on.
    void showOn(const QString &folder)
    {
        QVERIFY(openAndWait(*ui->dirList, folder));
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // What the user can change of the browser, as a view shows it.
    struct BrowserLook
    {
        // Each value read from a model is paired with what its view shows, so a change in either
        // one breaks equality.
        QString drive, driveShown, folder, pattern, patternShown;
        int highlighted, highlightedRow;
        // Whether the drive list's popup is visible.
        bool popupOpen;
        // The defaulted == compares every field.
        bool operator==(const BrowserLook &) const = default;
    };
    // Captures the browser state around injected input, so a test can check that nothing the user
    // did changed it.
    BrowserLook browserLook()
    {
        // Called first so the row read from the folder view is not behind its model.
        ui->dirListView->flushPending();
        // The pattern is read twice: from the browser::PatternText child named txtSearchSpec and
        // from the line edit's own text.
        return {ui->drvList->Drive(), ui->drvListView->currentText(), ui->dirList->Path(),
                window->findChild<browser::PatternText *>("txtSearchSpec")->Text(), ui->txtSearchSpec->text(),
                ui->dirList->ListIndex(), ui->dirListView->currentIndex().row(),
                ui->drvListView->view()->isVisible()};
    }

private slots:
    // The window is not shown here; showOn does that once a test has chosen its folder.
    void init()
    {
        // Under music there are four .m3u files over three levels, one with an upper-case
        // extension, plus an .mp3. other/x.m3u lies outside music, so a search from music must
        // never list it.
        tree = std::make_unique<TreeFixture>(QStringList{"music/a.m3u", "music/rock/r.M3U", "music/rock/old/o.m3u",
                                                         "music/jazz/j.m3u", "music/jazz/j.mp3", "other/x.m3u"});
        // The window starts on the working folder, so this makes it open the tree root.
        QDir::setCurrent(tree->root());
        desktop = std::make_unique<DesktopRecorder>();
        window = std::make_unique<SearchWindow>();
        ui = std::make_unique<WindowControls>(*window);
    }
    // Drops everything in the reverse order of init.
    void cleanup()
    {
        ui.reset();
        window.reset();
        desktop.reset();
        // Moves the working folder off the tree before tree.reset removes the tree.
        QDir::setCurrent(QDir::rootPath());
        tree.reset();
    }

    // There is no showOn here; the folder list opens the working folder that init set to the tree
    // root.
    void startsOnTheWorkingFolderWithTheDefaultPattern()
    {
        QVERIFY(openingEnds(*ui->dirList));
        QCOMPARE(ui->dirList->Path(), tree->root());
        QCOMPARE(ui->filList->Path(), tree->root());
        QCOMPARE(ui->txtSearchSpec->text(), QStringLiteral("*.*"));
        QCOMPARE(ui->filList->Pattern(), QStringLiteral("*.*"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Quorvel"));
        QCOMPARE(ui->lblCriteria->text(), QStringLiteral("Search &Criteria:"));
        QCOMPARE(ui->cmdExit->text(), QStringLiteral("E&xit"));
        QCOMPARE(ui->Command1->text(), QStringLiteral("&Close"));
    }

    // The collapsed and expanded outer heights are given in twips. Each command sets a height
    // rather than toggling it: a second Path trigger stays expanded and a second Close click stays
    // collapsed.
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
        // Equal minimum and maximum sizes fix the window's size.
        QCOMPARE(window->minimumSize(), window->maximumSize()); // not resizable
        QVERIFY(ui->cmdSearch->isVisible() && ui->cmdSearch->isEnabled());
        QVERIFY(desktop->saves.isEmpty());
    }

    // Each place is given in twips and converted for this window, so the checks hold at any scale.
    void controlsSitAtTheirPlaces()
    {
        showOn(tree->path("music"));
        const QWidget &w = *window;
        QCOMPARE(ui->cmdSearch->geometry(), QRect(twipsToPixels(w, 6480), twipsToPixels(w, 8880), twipsToPixels(w, 1200),
                                                  twipsToPixels(w, 360)));
        QCOMPARE(ui->lstFoundFilesView->geometry().topLeft(), QPoint(twipsToPixels(w, 120), twipsToPixels(w, 120)));
        QCOMPARE(ui->Picture1->geometry().top(), twipsToPixels(w, 6840));
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(window->geometry().topLeft(), QPoint(twipsToPixels(w, 4770), twipsToPixels(w, 915)));
        QCOMPARE(window->font().pointSizeF(), 8.25);
        QVERIFY(window->font().bold());
    }

    // Each caption must fit its control's width in the control's own font.
    void captionsFitTheirControls()
    {
        showOn(tree->path("music"));
        const QList<QPair<QWidget *, QString>> captioned{{ui->lblCriteria, ui->lblCriteria->text()},
                                                        {ui->cmdSearch, ui->cmdSearch->text()},
                                                        {ui->cmdExit, ui->cmdExit->text()},
                                                        {ui->Command1, ui->Command1->text()}};
        for (const auto &[control, caption] : captioned) {
            // The '&' only marks the access key and is not drawn, so it is removed before
            // measuring.
            const int needed = control->fontMetrics().horizontalAdvance(QString(caption).remove('&'));
            QVERIFY2(needed <= control->width(), qPrintable(caption + " needs " + QString::number(needed) + " px of "
                                                            + QString::number(control->width())));
        }
        QVERIFY(ui->lblCriteria->fontMetrics().height() <= ui->lblCriteria->height());
    }

    // Search has focus when the window first shows.
    void tabOrderStartsOnSearch()
    {
        showOn(tree->path("music"));
        QCOMPARE(QApplication::focusWidget(), ui->cmdSearch);
        // The expected focus order after each Tab. It ends back on cmdSearch, so the chain is a
        // closed cycle.
        const QList<QWidget *> order{ui->cmdExit,     ui->Picture1, ui->txtSearchSpec,     ui->filListView,
                                     ui->dirListView, ui->drvListView, ui->Picture2, ui->lstFoundFilesView,
                                     ui->Command1,    ui->cmdSearch};
        for (QWidget *next : order) {
            // Tab is sent to whatever has focus, so each step depends on the one before.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // Each row names a control given focus before Return is pressed. None of them is a button
    // other than Search.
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
        // The pattern matches regardless of case, so r.M3U is listed. j.mp3 and other/x.m3u are
        // not.
        QCOMPARE(ui->results(), prefixed(tree->root(), {"music/rock/old/o.m3u", "music/rock/r.M3U", "music/jazz/j.m3u",
                                                        "music/a.m3u"}));
        QCOMPARE(window->frameGeometry().height(), twipsToPixels(*window, 7385));
    }

    // Return on Close collapses the window instead of searching. Enter on Exit ends the program
    // with code 0 after one save.
    void enterOnAnotherButtonPressesThatButton()
    {
        showOn(tree->path("music"));
        ui->Command1->setFocus();
        ui->mnuPath->trigger();
        // The window was expanded by Path just before, so the collapsed height proves Close ran.
        QTest::keyClick(ui->Command1, Qt::Key_Return);
        QCOMPARE(window->frameGeometry().height(), twipsToPixels(*window, 7385));
        QVERIFY(ui->results().isEmpty());
        ui->cmdExit->setFocus();
        QTest::keyClick(ui->cmdExit, Qt::Key_Enter);
        QCOMPARE(desktop->endCodes, QList<int>{0});
        QCOMPARE(desktop->saves.size(), 1);
    }

    // Alt+S searches and Alt+X exits. The save records the folder and the pattern shown at exit.
    void accessKeysPressTheirButtons()
    {
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        // An access key presses its button the way a click does, a moment later.
        QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::AltModifier);
        // QTRY waits for the delayed press.
        QTRY_COMPARE(ui->results().size(), 4);
        QVERIFY(desktop->endCodes.isEmpty());
        QTest::keyClick(window->windowHandle(), Qt::Key_X, Qt::AltModifier);
        QTRY_COMPARE(desktop->endCodes, QList<int>{0});
        QCOMPARE(desktop->saves.size(), 1);
        QCOMPARE(desktop->saves[0].path, tree->path("music"));
        QCOMPARE(desktop->saves[0].spec, QStringLiteral("*.m3u"));
    }

    // With the window expanded, Alt+C is pressed twice.
    void altCIsSharedByTheLabelAndClose()
    {
        showOn(tree->path("music"));
        ui->mnuPath->trigger();
        QSignalSpy closePressed(ui->Command1, &QPushButton::pressed);
        QSet<QWidget *> reached;
        // Focus after each press is collected in a set, so it does not matter which control comes
        // first.
        for (int press = 0; press < 2; ++press) {
            QTest::keyClick(window->windowHandle(), Qt::Key_C, Qt::AltModifier);
            reached.insert(QApplication::focusWidget());
        }
        // An access key two controls share only moves the focus between them.
        QCOMPARE(reached, (QSet<QWidget *>{ui->txtSearchSpec, ui->Command1}));
        // Close's pressed signal never fires, and the window stays expanded.
        QCOMPARE(closePressed.size(), 0);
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
        // QTRY waits, since the menu action runs after the key.
        QTRY_COMPARE(desktop->opened.size(), 1);
        QVERIFY(desktop->opened[0].endsWith("/instructions.txt"));
    }

    // Esc with nothing running starts no search, ends nothing and saves nothing.
    void escapePressesNothing()
    {
        showOn(tree->path("music"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(window->isVisible());
        QVERIFY(ui->results().isEmpty());
        QVERIFY(desktop->endCodes.isEmpty());
        QVERIFY(desktop->saves.isEmpty());
    }

    // Return in the folder list first opens the highlighted folder without searching. A second
    // Return searches it.
    void navigateFirstOpensTheHighlightedFolderThenSearchesIt()
    {
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        // A stale entry placed in the results shows that the first Return clears the list even
        // though it does not search.
        QVERIFY(ui->lstFoundFiles->AddItem("stale entry"));
        ui->dirList->setListIndex(1); // rock, highlighted but not opened
        QCOMPARE(ui->dirList->Path(), tree->path("music"));
        ui->dirListView->setFocus();
        QTest::keyClick(ui->dirListView, Qt::Key_Return);
        QVERIFY(ui->results().isEmpty());
        // No yields, so no walk started.
        QCOMPARE(desktop->yields, 0);
        QVERIFY(openingEnds(*ui->dirList));
        QCOMPARE(ui->dirList->Path(), tree->path("music/rock"));
        QCOMPARE(ui->filList->Path(), tree->path("music/rock"));
        // Now the opened folder is rock, and only rock's two files are found.
        QTest::keyClick(ui->dirListView, Qt::Key_Return);
        QCOMPARE(ui->results(), prefixed(tree->root(), {"music/rock/old/o.m3u", "music/rock/r.M3U"}));
    }

    // An upper-case pattern finds the same four files. A second press gives the same list as the
    // first, with nothing appended, and moves neither list off music.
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
        // Focus selects the whole default pattern, so the first typed key replaces it.
        QCOMPARE(ui->txtSearchSpec->selectedText(), QStringLiteral("*.*"));
        QStringList seen;
        // The slot reads the file list's pattern when the box's text changes; the expected list
        // shows the pattern already updated for that keystroke.
        connect(ui->txtSearchSpec, &QLineEdit::textChanged, this, [&] { seen << ui->filList->Pattern(); });
        QTest::keyClicks(ui->txtSearchSpec, "*.mp3");
        // The first key replaces the selected "*.*", which is why the list starts at "*".
        QCOMPARE(seen, (QStringList{"*", "*.", "*.m", "*.mp", "*.mp3"}));
        // music holds no .mp3 of its own; j.mp3 is in jazz.
        QCOMPARE(ui->filList->ListCount(), 0);
        ui->txtSearchSpec->selectAll();
        QTest::keyClick(ui->txtSearchSpec, Qt::Key_Delete);
        // An emptied box leaves an empty pattern.
        QCOMPARE(ui->filList->Pattern(), QString());
    }

    void patternBoxGainingFocusSelectsAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("pattern") << "*.m3u;*.pls";
        QTest::newRow("empty") << "";
    }
    // Mouse focus selects all of the text, as keyboard focus does.
    void patternBoxGainingFocusSelectsAll()
    {
        QFETCH(QString, text);
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText(text);
        ui->txtSearchSpec->setFocus(Qt::MouseFocusReason);
        // With empty text there is no selection, and QLineEdit reports -1.
        QCOMPARE(ui->txtSearchSpec->selectionStart(), text.isEmpty() ? -1 : 0);
        QCOMPARE(ui->txtSearchSpec->selectedText(), text);
    }

    // Double-clicking a subfolder row opens it. The folder list clears its highlight afterwards.
    void doubleClickInDirectoryListOpensTheFolder()
    {
        showOn(tree->path("music"));
        ui->mnuPath->trigger();
        // One row for each '/' in the path plus one. For a path like /t/music that is 3 rows (/,
        // t, music). Those rows hold the ancestors and the folder itself, and the next row holds
        // its first subfolder.
        const int ancestorRows = int(tree->path("music").count('/')) + 1;
        // ancestorRows + 0 is the first subfolder, jazz.
        QTest::mouseDClick(ui->dirListView->viewport(), Qt::LeftButton, {}, centreOfRow(*ui->dirListView, ancestorRows + 0));
        QVERIFY(openingEnds(*ui->dirList));
        QCOMPARE(ui->dirList->Path(), tree->path("music/jazz"));
        QCOMPARE(ui->filList->Path(), tree->path("music/jazz"));
        QCOMPARE(ui->dirList->ListIndex(), -1);
    }

    // Row 0 is jazz, the first subfolder. The test highlights it, removes it from disk, and then
    // presses Search.
    void openingAFolderRemovedSinceListedShowsTheFolderAgain()
    {
        showOn(tree->path("music"));
        ui->dirList->setListIndex(0);
        QVERIFY(QDir(tree->path("music/jazz")).removeRecursively());
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        // The folder list shows music again, with only rock left. No message is shown and nothing
        // ends.
        QTRY_COMPARE(ui->dirList->ListCount(), 1);
        QVERIFY(desktop->messages.isEmpty());
        QVERIFY(desktop->endCodes.isEmpty());
        QCOMPARE(ui->dirList->Path(), tree->path("music"));
        QCOMPARE(ui->filList->Path(), ui->dirList->Path());
    }

    // Two volumes are injected, and every read of the second one fails with EIO. Moving to that
    // drive brings the browser back to "/" without a message.
    void unreadableDriveFlipsBackSilently()
    {
        const QString usb = tree->path("other");
        filesystem::setMountSourceForTesting([usb] {
            return std::vector<filesystem::Volume>{{"/", "/dev/vda", "ext4"}, {usb, "/dev/sdb1", "vfat"}};
        });
        filesystem::setFolderFaultForTesting([usb](const QString &folder, filesystem::FolderStep) {
            return folder == usb ? EIO : 0;
        });
        // Uses its own window and controls, with the hooks already set when the window is built.
        SearchWindow w;
        WindowControls controls(w);
        QVERIFY(openAndWait(*controls.dirList, tree->path("music")));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Opening and closing the popup refreshes the volume list, so the injected second volume
        // is at row 1.
        controls.drvListView->showPopup(); // reads the volumes anew
        controls.drvListView->hidePopup();
        QCOMPARE(controls.drvListView->itemText(1), usb);
        controls.drvListView->setFocus();
        // Down chooses the unreadable volume. QTRY waits until the drive has flipped back to "/".
        QTest::keyClick(controls.drvListView, Qt::Key_Down);
        QTRY_COMPARE(controls.drvList->Drive(), QStringLiteral("/"));
        QVERIFY(openingEnds(*controls.dirList));
        QVERIFY(desktop->messages.isEmpty());
        QCOMPARE(controls.drvListView->currentText(), QStringLiteral("/"));
        // After flipping back, the folder list shows the root of "/".
        QCOMPARE(controls.dirList->Path(), QStringLiteral("/"));
        QCOMPARE(controls.filList->Path(), controls.dirList->Path());
        // Clears the mount hook so later tests see the real volumes.
        filesystem::setMountSourceForTesting({});
    }

    // Alt+S and a Search click at yield 2 start no second walk. The first walk still yields 4
    // times and lists 4 files.
    void searchPressedDuringAWalkIsIgnored()
    {
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        // Runs inside the walk's yield, with the search still running.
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

    // Esc at the fourth yield stops the walk. What was found stays listed, the browser stays on
    // music, and no message is shown.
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
        // By yield 4 the walk has listed rock's two files. jazz/j.m3u and a.m3u come later, so
        // they are absent.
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
        // Held by a shared pointer, so the fault hook and the reading thread keep it alive even
        // past the end of the test.
        auto stalled = std::make_shared<StalledFolder>();
        stalled->path = tree->path("music/jazz");
        // Stalls only the Open step of jazz. Every other read, and every other step, succeeds
        // because 0 is returned.
        filesystem::setFolderFaultForTesting([stalled](const QString &folder, filesystem::FolderStep step) {
            if (folder == stalled->path && step == filesystem::FolderStep::Open)
                stalled->hold();
            return 0;
        });
        // Releases the thread and clears the wait observer even when a QVERIFY returns early, so
        // no reading thread is left blocked after the test.
        const auto release = qScopeGuard([stalled] {
            stalled->release();
            process::setWaitObserverForTesting({});
        });
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        // Counts the result viewport's paint events.
        PaintCounter counter;
        ui->lstFoundFilesView->viewport()->installEventFilter(&counter);
        // The walk comes to jazz last, after rock and rock/old.
        desktop->atYield = [&](int yield) {
            // At the first yield, waits until the reading thread is blocked inside jazz's Open.
            if (yield == 1)
                QTRY_VERIFY(stalled->isReached());
        };
        // waits counts calls to the wait observer. The two paint counts stay -1 until they are
        // recorded.
        int waits = 0;
        int paintsAtFirstWait = -1;
        int paintsBeforeEsc = -1;
        // On the first call, the observer records the paint count and asks for a repaint. On a
        // later call where the count has grown, it sends Esc once. This shows that paints and keys
        // are served while the walk waits.
        process::setWaitObserverForTesting([&] {
            ++waits;
            if (waits == 1) {
                paintsAtFirstWait = counter.paints;
                ui->lstFoundFilesView->viewport()->update();
            } else if (paintsBeforeEsc < 0 && counter.paints > paintsAtFirstWait) {
                paintsBeforeEsc = counter.paints;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
        });
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        QVERIFY(paintsBeforeEsc > paintsAtFirstWait);
        // Three yields, not four, because Esc came during the wait on jazz.
        QCOMPARE(desktop->yields, 3);
        QCOMPARE(ui->results(), prefixed(tree->root(), {"music/rock/old/o.m3u", "music/rock/r.M3U"}));
        QCOMPARE(ui->dirList->Path(), tree->path("music"));
        QVERIFY(window->isVisible());
        QVERIFY(desktop->messages.isEmpty());
        // The readers ended with the walk; the stalled one goes when its
        // read returns.
        QTRY_COMPARE(reading::FolderSource::threadsAlive(), 1);
        // The stalled thread ends only once its read returns.
        stalled->release();
        QTRY_COMPARE(reading::FolderSource::threadsAlive(), 0);
    }

    // Each row names a command given at yield 2. All of them must leave the walk to finish with
    // all four results.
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
    // Only Path changes the height, and only Instructions opens a file. Enter on the results
    // starts no second search, and Close ends nothing.
    void commandsInsideAWalkLeaveItWhole()
    {
        QFETCH(QString, command);
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        desktop->atYield = [&](int yield) {
            // Acts once, at the second yield.
            if (yield != 2)
                return;
            if (command == "enter") {
                QTest::keyClick(ui->lstFoundFilesView, Qt::Key_Return);
            } else if (command == "path") {
                ui->mnuPath->trigger();
            } else if (command == "close") {
                QTest::keyClick(ui->Command1, Qt::Key_Return);
            } else if (command == "instructions") {
                ui->muninstr->trigger();
            } else if (command == "drive") {
                QTest::keyClick(ui->drvListView, Qt::Key_Down);
                QTest::keyClick(ui->drvListView, Qt::Key_Up);
            } else if (command == "folders") {
                QTest::keyClick(ui->dirListView, Qt::Key_Home);
                QTest::keyClick(ui->dirListView, Qt::Key_Return);
            } else {
                QTest::mouseClick(ui->lstFoundFilesView->viewport(), Qt::LeftButton, {}, centreOfRow(*ui->lstFoundFilesView, 0));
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
        // Path leaves the window expanded. Every other command leaves it collapsed.
        QCOMPARE(window->frameGeometry().height(), twipsToPixels(*window, command == "path" ? 10500 : 7385));
        QCOMPARE(desktop->opened.size(), command == "instructions" ? 1 : 0);
    }

    // The key column selects the input: above 0 it is a key with the given modifiers, 0 is a
    // double-click on the folder list's first row, and -1 is a wheel notch over the drive list.
    void browserRefusesTheUserDuringAWalk_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // These key combinations are sent to each list while a walk runs.
        const QList<QPair<const char *, int>> keys{
            {"Alt+Down", Qt::Key_Down}, {"Alt+End", Qt::Key_End}, {"Alt+PageDown", Qt::Key_PageDown}, {"Alt+Up", Qt::Key_Up}};
        for (const char *control : {"drvList", "dirList"}) {
            for (const auto &[name, key] : keys)
                QTest::addRow("%s %s", control, name) << control << key << int(Qt::AltModifier);
            // Plain End is tried on each list as well.
            QTest::addRow("%s End", control) << control << int(Qt::Key_End) << int(Qt::NoModifier);
        }
        QTest::newRow("txtSearchSpec Alt+Q") << "txtSearchSpec" << int(Qt::Key_Q) << int(Qt::AltModifier);
        QTest::newRow("txtSearchSpec Z") << "txtSearchSpec" << int(Qt::Key_Z) << int(Qt::NoModifier);
        // Key 0 marks the double-click row.
        QTest::newRow("dirList double-click") << "dirList" << 0 << 0;
        // Key -1 marks the wheel row.
        QTest::newRow("drvList wheel") << "drvList" << -1 << 0;
    }
    // Input sent to the drive list, folder list or pattern box during a walk must change nothing
    // the user can see. Once the walk ends, the pattern box takes typing again.
    void browserRefusesTheUserDuringAWalk()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const QString usb = tree->path("other");
        filesystem::setMountSourceForTesting([usb] {
            return std::vector<filesystem::Volume>{{"/", "/dev/vda", "ext4"}, {usb, "/dev/sdb1", "vfat"}};
        });
        showOn(tree->path("music"));
        ui->mnuPath->trigger();
        // Makes the drive list read the two injected volumes, so Down and Alt+Down have a second
        // entry to move to.
        ui->drvList->setDrive(tree->path("music")); // reads the two volumes
        ui->txtSearchSpec->setText("*.m3u");
        QWidget *target = ui->find<QWidget>(qPrintable(control));
        // Both are filled inside the yield; the default == then compares them after the walk.
        BrowserLook before{}, after{};
        desktop->atYield = [&](int yield) {
            if (yield != 2)
                return;
            target->setFocus();
            before = browserLook();
            if (key > 0) {
                // Q and Z carry their lower-case letter as text, as typing them would. The other
                // keys carry no text.
                const QChar text = key == Qt::Key_Q || key == Qt::Key_Z ? QChar(key).toLower() : QChar();
                QTest::sendKeyEvent(QTest::Click, window->windowHandle(), Qt::Key(key), text.isNull() ? QString() : QString(text),
                                    Qt::KeyboardModifiers(modifiers));
            } else if (key == 0) {
                QTest::mouseDClick(ui->dirListView->viewport(), Qt::LeftButton, {}, centreOfRow(*ui->dirListView, 0));
            } else {
                const QPoint centre = ui->drvListView->rect().center();
                // An angle delta of -120 is one wheel notch down.
                QWheelEvent wheel(centre, ui->drvListView->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton, {},
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(ui->drvListView, &wheel);
            }
            after = browserLook();
            // The popup state was read before this, so any popup the input opened still counts
            // against the check.
            ui->drvListView->hidePopup();
        };
        ui->cmdSearch->click();
        filesystem::setMountSourceForTesting({});
        QCOMPARE(desktop->yields, 4);
        // Equal captures mean the input changed nothing in the browser: no drive, folder, pattern,
        // highlight or popup.
        QVERIFY(before == after);
        // At yield 2 the folder list shows music/rock.
        QCOMPARE(after.folder, tree->path("music/rock"));
        QVERIFY(!after.popupOpen);
        QCOMPARE(ui->results(), prefixed(tree->root(), {"music/rock/old/o.m3u", "music/rock/r.M3U", "music/jazz/j.m3u",
                                                        "music/a.m3u"}));
        // Once the walk is over the user has the browser back.
        ui->txtSearchSpec->setFocus();
        // The whole box is selected so typing replaces the pattern.
        ui->txtSearchSpec->selectAll();
        QTest::keyClicks(ui->txtSearchSpec, "x");
        QCOMPARE(ui->filList->Pattern(), QStringLiteral("x"));
    }

    // At yield 2, Alt+C still moves focus and Alt+X still exits once the walk is over.
    void accessKeysWorkDuringAWalk()
    {
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        QWidget *focusAfterAltC = nullptr;
        desktop->atYield = [&](int yield) {
            if (yield != 2)
                return;
            ui->dirListView->setFocus();
            QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::AltModifier); // one search at a time: ignored
            QTest::keyClick(window->windowHandle(), Qt::Key_C, Qt::AltModifier);
            focusAfterAltC = QApplication::focusWidget();
            QTest::keyClick(window->windowHandle(), Qt::Key_X, Qt::AltModifier);
        };
        ui->cmdSearch->click();
        // The exit waits for the walk: it finishes with all four results.
        QCOMPARE(desktop->yields, 4);
        QCOMPARE(ui->results().size(), 4);
        QVERIFY(focusAfterAltC == ui->txtSearchSpec || focusAfterAltC == ui->Command1);
        // An access key presses its button a moment later, as a click does.
        QTRY_COMPARE(desktop->endCodes, QList<int>{0});
    }

    // A folder changed on disk after it was shown: Search walks it as it
    // is now, new subfolders included.
    void searchWalksTheFolderAsItIsNow()
    {
        // Files and folders added after music was shown are still walked.
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        // Two subfolders, jazz and rock, before anything is added.
        QCOMPARE(ui->dirList->ListCount(), 2);
        tree->add("music/new.m3u");
        tree->add("music/B/b.m3u");
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        QVERIFY(ui->results().contains(tree->path("music/new.m3u")));
        QVERIFY(ui->results().contains(tree->path("music/B/b.m3u")));
        // The four original files plus the two new ones.
        QCOMPARE(ui->results().size(), 6);
    }

    // A folder removed after it was shown has nothing left to search: the
    // list stays empty, no stale entry appears, and the browser shows the
    // nearest folder that still exists.
    void searchOnAFolderRemovedSinceItWasShown()
    {
        // The shown folder rock/old and its parent rock are removed. Search then lists nothing,
        // and the browser falls back to music.
        showOn(tree->path("music/rock/old"));
        ui->txtSearchSpec->setText("*.m3u");
        QVERIFY(QDir(tree->path("music/rock")).removeRecursively());
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        QCOMPARE(ui->results(), QStringList());
        QVERIFY(openingEnds(*ui->dirList));
        QCOMPARE(ui->dirList->Path(), tree->path("music"));
        QCOMPARE(ui->filList->Path(), tree->path("music"));
        QVERIFY(desktop->messages.isEmpty());
        // A second search, from music, finds only what is left: jazz's file and a.m3u.
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        QCOMPARE(ui->results(), prefixed(tree->root(), {"music/jazz/j.m3u", "music/a.m3u"}));
    }

    // The browser moves to the nearest existing parent with no user action, so QTRY waits for it.
    void folderShownThatIsRemovedGivesWayToItsParent()
    {
        showOn(tree->path("music/rock/old"));
        QVERIFY(QDir(tree->path("music/rock")).removeRecursively());
        QTRY_COMPARE(ui->dirList->Path(), tree->path("music"));
        QCOMPARE(ui->filList->Path(), tree->path("music"));
    }

    // The shown folder is refreshed from disk. The highlighted folder stays highlighted, and the
    // file list picks up the new file.
    void folderShownFollowsTheDisk()
    {
        showOn(tree->path("music"));
        ui->dirList->setListIndex(1); // rock
        tree->add("music/new.m3u");
        tree->add("music/blues/");
        // jazz, rock and the new blues.
        QTRY_COMPARE(ui->dirList->ListCount(), 3);
        QCOMPARE(ui->dirList->List(ui->dirList->ListIndex()), tree->path("music/rock")); // still highlighted
        // The default pattern lists both files in music.
        QTRY_VERIFY(ui->filList->names() == std::vector<QString>({"a.m3u", "new.m3u"}));
        QCOMPARE(ui->filList->Path(), tree->path("music"));
    }

    // What the lists show reaches the screen on a timer during a walk, but
    // never lags a finished one.
    void screenHoldsEveryEntryWhenAWalkEnds()
    {
        // The counts are read right after the click returns, with no wait, so the views must
        // already hold every entry.
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        // All four results are in the view's model.
        QCOMPARE(ui->lstFoundFilesView->model()->rowCount(), 4);
        QCOMPARE(ui->lstFoundFilesView->model()->index(3, 0).data(Qt::AccessibleTextRole).toString(),
                 tree->path("music/a.m3u"));
        // Only a.m3u matches in music itself.
        QCOMPARE(ui->filListView->model()->rowCount(), 1);
    }

    // Every part of the window is its own class to Qt: found by type, cast,
    // and its texts translated in its own context.
    void busyCursorOnlyWhileAWalkRuns_data()
    {
        // Each row is a way for a walk to end.
        QTest::addColumn<QString>("ending");
        QTest::newRow("finished") << "finished";
        QTest::newRow("stopped with Esc") << "escape";
        // With a capacity of 1, the list fills at its first entry and the walk ends with one
        // message.
        QTest::newRow("list filled") << "full";
        QTest::newRow("window closed") << "close";
    }
    // The cursor is busy over the window and the result viewport at every yield, and back to an
    // arrow on both however the walk ends.
    void busyCursorOnlyWhileAWalkRuns()
    {
        QFETCH(QString, ending);
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        // Must be set before the click that starts the search.
        if (ending == "full")
            ui->lstFoundFiles->setCapacityForTesting(1);
        QList<Qt::CursorShape> overWindow;
        QList<Qt::CursorShape> overResults;
        // Records both cursors at every yield, before any ending is acted on.
        desktop->atYield = [&](int yield) {
            overWindow << window->cursor().shape();
            overResults << ui->lstFoundFilesView->viewport()->cursor().shape();
            if (yield != 2)
                return;
            if (ending == "escape")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else if (ending == "close")
                window->close();
        };
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        QVERIFY(!overWindow.isEmpty());
        // Every recorded shape is BusyCursor.
        QCOMPARE(overWindow, QList<Qt::CursorShape>(overWindow.size(), Qt::BusyCursor));
        QCOMPARE(overResults, overWindow);
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(ui->lstFoundFilesView->viewport()->cursor().shape(), Qt::ArrowCursor);
        // A message is shown only when the list filled.
        QCOMPARE(desktop->messages.size(), ending == "full" ? 1 : 0);
    }

    // Each row gives the control that has focus and the result row clicked first. -1 clicks no
    // row.
    void ctrlOOpensTheHighlightedResultAsADoubleClickDoes_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("highlighted");
        QTest::newRow("in the result list") << "lstFoundFiles" << 1;
        QTest::newRow("in the pattern box") << "txtSearchSpec" << 2;
        QTest::newRow("on a button") << "cmdExit" << 0;
        // Ctrl+O with nothing highlighted still ends the program, as the test expects.
        QTest::newRow("nothing highlighted") << "lstFoundFiles" << -1;
    }
    // Ctrl+O opens the highlighted result from any focus, saves, and hides the window.
    void ctrlOOpensTheHighlightedResultAsADoubleClickDoes()
    {
        QFETCH(QString, focus);
        QFETCH(int, highlighted);
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        ui->lstFoundFilesView->flushPending();
        if (highlighted >= 0)
            QTest::mouseClick(ui->lstFoundFilesView->viewport(), Qt::LeftButton, {},
                              centreOfRow(*ui->lstFoundFilesView, highlighted));
        QWidget *target = ui->find<QWidget>(qPrintable(focus));
        target->setFocus();
        // List(-1) is empty, so expected is an empty string when nothing is highlighted.
        const QString expected = ui->lstFoundFiles->List(highlighted);
        // Ties the empty string to the no-highlight row only.
        QCOMPARE(expected.isEmpty(), highlighted < 0);

        QTest::keyClick(target, Qt::Key_O, Qt::ControlModifier);
        // Exactly one open, for the highlighted path or for the empty string.
        QCOMPARE(desktop->opened, QStringList{expected});
        // One save had happened when the opener was made, and two had happened in all.
        QCOMPARE(desktop->savesWhenOpenerCreated, 1);
        QCOMPARE(desktop->saves.size(), 2);
        QVERIFY(!window->isVisible());
    }

    // The copied column names the expected clipboard text: the highlighted result, the preset
    // text, or the pattern.
    void ctrlCCopiesTheHighlightedResult_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("highlighted");
        QTest::addColumn<QString>("copied");
        QTest::newRow("highlighted result") << "lstFoundFiles" << 2 << "result";
        // A focus frame alone highlights nothing: the clipboard keeps its text.
        QTest::newRow("nothing highlighted") << "lstFoundFiles" << -1 << "before";
        // The pattern box copies its own selection, not the result highlighted in the list.
        QTest::newRow("the pattern box copies its own text") << "txtSearchSpec" << 2 << "pattern";
    }
    // Ctrl+C copies the highlighted result's path. The window stays visible.
    void ctrlCCopiesTheHighlightedResult()
    {
        QFETCH(QString, focus);
        QFETCH(int, highlighted);
        QFETCH(QString, copied);
        showOn(tree->path("music"));
        ui->txtSearchSpec->setText("*.m3u");
        QTest::mouseClick(ui->cmdSearch, Qt::LeftButton);
        ui->lstFoundFilesView->flushPending();
        if (highlighted >= 0)
            QTest::mouseClick(ui->lstFoundFilesView->viewport(), Qt::LeftButton, {},
                              centreOfRow(*ui->lstFoundFilesView, highlighted));
        // Preset text, so a Ctrl+C that copies nothing is seen as the clipboard keeping it.
        QGuiApplication::clipboard()->setText("before");
        QWidget *target = ui->find<QWidget>(qPrintable(focus));
        target->setFocus();
        // The pattern box's text is selected, so Ctrl+C copies it.
        if (target == ui->txtSearchSpec)
            ui->txtSearchSpec->selectAll();

        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
        // Resolves the copied column into the text the clipboard must hold.
        const QString expected = copied == "result" ? ui->lstFoundFiles->List(highlighted)
                               : copied == "pattern" ? QStringLiteral("*.m3u")
                                                     : QStringLiteral("before");
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        QVERIFY(window->isVisible());
    }

    // F10 from the result list opens the Settings menu as the active popup.
    void f10OpensTheSettingsMenu()
    {
        showOn(tree->path("music"));
        auto *settingsMenu = window->findChild<QMenu *>("mnuSettings");
        QTest::keyClick(ui->lstFoundFilesView, Qt::Key_F10);
        QTRY_VERIFY(settingsMenu->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), settingsMenu);
        // Its items answer the keyboard as after a click: Path is the second.
        QTest::keyClick(settingsMenu, Qt::Key_Down);
        // The first Down highlighted Instructions; this second one reaches Path, which Return
        // chooses and so expands the window.
        QTest::keyClick(settingsMenu, Qt::Key_Down);
        QTest::keyClick(settingsMenu, Qt::Key_Return);
        QTRY_VERIFY(!settingsMenu->isVisible());
        QCOMPARE(window->frameGeometry().height(), twipsToPixels(*window, 10500));
    }

    // Each row gives a control, the accessible text kind to read, and the text a screen reader
    // must get.
    void screenReadersHearWhatEachControlIs_data()
    {
        QTest::addColumn<QString>("control");
        // The drive list is checked through its Description. The other controls are checked
        // through their Name.
        QTest::addColumn<QAccessible::Text>("kind");
        QTest::addColumn<QString>("heard");
        QTest::newRow("drive list") << "drvList" << QAccessible::Description << "Drive list";
        QTest::newRow("browser panel") << "Picture1" << QAccessible::Name << "Folder browser";
        QTest::newRow("result panel") << "Picture2" << QAccessible::Name << "Results";
        QTest::newRow("result list") << "lstFoundFiles" << QAccessible::Name << "Found files";
    }
    void screenReadersHearWhatEachControlIs()
    {
        QFETCH(QString, control);
        QFETCH(QAccessible::Text, kind);
        QFETCH(QString, heard);
        // The interface is looked up from the widget found by its object name.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(ui->find<QWidget>(qPrintable(control)));
        QVERIFY(reader);
        QCOMPARE(reader->text(kind), heard);
    }
};

QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
