/*
 * Qt Test suite that drives a SearchWindow through start-up from the remembered path and pattern,
 * through the three ways out (close box, Exit, double-click on a result) and the saves each makes,
 * and through opening files, also while a search walk is running. Before each test, init builds a
 * fresh TreeFixture, makes its "start" folder the current directory, deletes the
 * remembered-settings file and creates a new DesktopRecorder. The assertions read the recorder's
 * messages, saves, yields, opened files and end codes. Some tests act in the middle of a walk
 * through the recorder's atYield callback or the process wait observer. Tests using HostileMount
 * skip when it is unavailable, and a scope guard releases the held calls.
 */
#include "reading/FolderSource.h"
#include "support/HostileMount.h"
#include "support/TreeFixture.h"
#include "support/WindowFixture.h"

#include <QJsonObject>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>

// The start-up search from remembered values, the three ways out with their
// saves, and opening files, also while a walk runs.
class TestStartupAndWaysOut : public QObject
{
    Q_OBJECT

    std::unique_ptr<TreeFixture> tree;
    // Recorder whose lists and counters the assertions read; init recreates it for every test, so
    // counts always start from zero.
    std::unique_ptr<DesktopRecorder> desktop;

    void remember(const QString &path, const QString &spec)
    {
        // A failing QVERIFY here returns from this helper only, not from the calling test.
        QVERIFY(settings::writeRemembered(path, spec));
        // The test's own write is cleared, so desktop->saves holds only the saves the window
        // makes.
        desktop->saves.clear();
    }

    // Show() is where these tests expect the start-up search to run: results are checked as soon
    // as it returns.
    std::unique_ptr<SearchWindow> loadedWindow()
    {
        auto window = std::make_unique<SearchWindow>();
        window->Show();
        return window;
    }

    // Expected frame heights are written in twips and turned into pixels for this window by
    // twipsToPixels.
    int height(const SearchWindow &w, int twips) { return twipsToPixels(w, twips); }

private slots:
    // Runs once, before any settings location is asked for, so remembered values go to the
    // test-mode locations.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // music holds two matches for *.m3u, one with an upper-case extension, and one .txt file;
        // start holds a single .m3u file.
        tree = std::make_unique<TreeFixture>(QStringList{"music/a.m3u", "music/rock/r.M3U", "music/rock/x.txt",
                                                         "start/s.m3u"});
        // First-run tests expect the folder browser to open on this current directory.
        QDir::setCurrent(tree->path("start"));
        // Without a remembered file each test is a first run unless it calls remember().
        QFile::remove(settings::rememberedLocation());
        desktop = std::make_unique<DesktopRecorder>();
    }
    void cleanup()
    {
        desktop.reset();
        // The current directory leaves the tree before the tree is deleted, so it never points
        // into a removed folder.
        QDir::setCurrent(QDir::rootPath());
        tree.reset();
    }

    void firstRunPromptsAndExpands_data()
    {
        // Both rows must prompt: an empty string skips remember(), and "*.pls" is stored with an
        // empty path.
        QTest::addColumn<QString>("rememberedSpec");
        QTest::newRow("nothing remembered") << QString();
        QTest::newRow("only a pattern remembered") << QStringLiteral("*.pls");
    }
    void firstRunPromptsAndExpands()
    {
        QFETCH(QString, rememberedSpec);
        if (!rememberedSpec.isEmpty())
            remember(QString(), rememberedSpec);
        auto window = loadedWindow();
        WindowControls ui(*window);
        // Exactly one message, the first-run prompt, whichever row is running.
        QCOMPARE(desktop->messages.size(), 1);
        QCOMPARE(desktop->messages[0].text, QStringLiteral("Select a path to search from and click 'Search'."));
        QCOMPARE(desktop->messages[0].title, QStringLiteral("Select Path"));
        // 10500 twips is the height that both prompting cases expect, in contrast to the 7385
        // twips expected after a remembered folder.
        QCOMPARE(window->frameGeometry().height(), height(*window, 10500));
        // The box shows *.m3u even in the "*.pls" row, so a remembered pattern without a path is
        // not applied.
        QCOMPARE(ui.txtSearchSpec->text(), QStringLiteral("*.m3u"));
        QCOMPARE(ui.filList->Pattern(), QStringLiteral("*.m3u"));
        // Waits for the browser to finish opening before its path is compared.
        QVERIFY(openingEnds(*ui.dirList));
        QCOMPARE(ui.dirList->Path(), tree->path("start"));
        QVERIFY(ui.results().isEmpty());
        // No yields means that no search walk ran.
        QCOMPARE(desktop->yields, 0);
    }

    void rememberedFolderIsSearchedAndComesUpCollapsed()
    {
        remember(tree->path("music"), "*.m3u");
        auto window = loadedWindow();
        WindowControls ui(*window);
        QVERIFY(desktop->messages.isEmpty());
        // x.txt is left out, and the match in music/rock is expected before music/a.m3u.
        QCOMPARE(ui.results(), (QStringList{tree->path("music/rock/r.M3U"), tree->path("music/a.m3u")}));
        QCOMPARE(window->frameGeometry().height(), height(*window, 7385));
        QCOMPARE(ui.dirList->Path(), tree->path("music"));
        QCOMPARE(ui.filList->Path(), tree->path("music"));
        QCOMPARE(ui.txtSearchSpec->text(), QStringLiteral("*.m3u"));
    }

    // The window comes up holding every entry the start-up search found:
    // the first frame, and a screen reader reading it then, see them all.
    void firstFrameHoldsEveryStartupEntry()
    {
        // Two of the five matches lie in subfolders, so the walk must descend to find every entry.
        for (const char *file : {"five/x/1.m3u", "five/y/2.m3u", "five/3.m3u", "five/4.m3u", "five/5.m3u"})
            tree->add(file);
        remember(tree->path("five"), "*.m3u");
        SearchWindow window;
        WindowControls ui(window);
        window.Show(); // shown, with no event handled since
        QVERIFY(window.isVisible());
        // The list, the view's model and the accessible text of the last row (index 4) must all
        // already hold the five entries.
        QCOMPARE(ui.lstFoundFiles->ListCount(), 5);
        QCOMPARE(ui.lstFoundFilesView->model()->rowCount(), 5);
        QCOMPARE(ui.lstFoundFilesView->model()->index(4, 0).data(Qt::AccessibleTextRole).toString(),
                 tree->path("five/5.m3u"));
    }

    // Esc on the splash stops the start-up search through stopSearch(), as
    // Esc in the window stops a search; the window comes up with what was found.
    void stoppedStartupSearchComesUpWithWhatWasFound()
    {
        tree->add("music/zz/deep/d.m3u");
        remember(tree->path("music"), "*.m3u");
        auto window = std::make_unique<SearchWindow>();
        // At the fourth yield the search must still be running; stopSearch() then ends it from
        // inside the walk.
        desktop->atYield = [&window](int yield) {
            if (yield == 4) {
                QVERIFY(window->searchRunning());
                window->stopSearch();
            }
        };
        window->Show();
        WindowControls ui(*window);
        // The walk was stopped at yield 4, so exactly four yields were counted.
        QCOMPARE(desktop->yields, 4);
        // Only d.m3u has been listed by yield 4; the other matches never reach the list.
        QCOMPARE(ui.results(), QStringList{tree->path("music/zz/deep/d.m3u")});
        QVERIFY(window->isVisible());
        QVERIFY(!window->searchRunning());
        QCOMPARE(window->frameGeometry().height(), height(*window, 7385));
        QCOMPARE(ui.dirList->Path(), tree->path("music"));
        QCOMPARE(ui.filList->Path(), tree->path("music"));
        QVERIFY(desktop->messages.isEmpty());
    }

    // Esc on the splash before the hand-over reaches the window before it
    // loads: it comes up on the remembered folder with nothing searched.
    void stopBeforeTheLoadKeepsTheStartupSearchFromStarting()
    {
        remember(tree->path("music"), "*.pls");
        SearchWindow window;
        WindowControls ui(window);
        // stopSearch() before Show() is the stop arriving before the load.
        window.stopSearch();
        window.Show();
        QVERIFY(window.isVisible());
        // No yields: the start-up search never started, although a folder was remembered.
        QCOMPARE(desktop->yields, 0);
        QVERIFY(ui.results().isEmpty());
        QVERIFY(desktop->messages.isEmpty());
        QCOMPARE(window.frameGeometry().height(), height(window, 7385));
        QVERIFY(openingEnds(*ui.dirList)); // shown once read
        QCOMPARE(ui.dirList->Path(), tree->path("music"));
        QCOMPARE(ui.filList->Path(), tree->path("music"));
        QCOMPARE(ui.filList->Pattern(), QStringLiteral("*.pls"));
        QCOMPARE(ui.txtSearchSpec->text(), QStringLiteral("*.pls"));

        // The next Search searches as ever.
        ui.txtSearchSpec->setText(QStringLiteral("*.m3u"));
        // The earlier stop does not persist: a new Search walks the tree and finds both matches.
        ui.cmdSearch->click();
        QCOMPARE(ui.results(), (QStringList{tree->path("music/rock/r.M3U"), tree->path("music/a.m3u")}));
    }

    void rememberedEmptyPatternSearchesEverything()
    {
        remember(tree->path("music"), QString());
        auto window = loadedWindow();
        WindowControls ui(*window);
        QCOMPARE(ui.txtSearchSpec->text(), QString());
        QCOMPARE(ui.filList->Pattern(), QString());
        // An empty pattern matches all three files in music, x.txt included.
        QCOMPARE(ui.results().size(), 3);
    }

    // The message names the folder; a long one keeps its start and its end,
    // so the text stays short enough to lay out at once.
    void unusableRememberedFolderAsksForAnother_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("shownStart");
        QTest::addColumn<QString>("shownEnd");
        // Short folders must appear whole, so the same text serves as the folder, the start and
        // the end.
        auto row = [](const char *tag, const QString &folder) { QTest::newRow(tag) << folder << folder << folder; };
        row("no longer exists", QStringLiteral("<tree>/gone"));
        row("a file", QStringLiteral("<tree>/music/a.m3u"));
        row("relative", QStringLiteral("music"));
        row("windows form", QStringLiteral("D:\\Music"));
        row("one character", QStringLiteral("D"));
        row("drive only", QStringLiteral("D:"));
        // The system would see only "<tree>/music", which exists.
        QTest::newRow("NUL inside") << QStringLiteral("<tree>/music") + QChar(u'\0') + QStringLiteral("x")
                                    << QStringLiteral("music\u2400x") << QStringLiteral("music\u2400x");
        // The 3990 x's make the row about 4,000 characters long; only the root with three x's and
        // the last 80 x's are expected in the message.
        const QString long4000 = QStringLiteral("<tree>/") + QString(3990, u'x');
        QTest::newRow("4,000 characters") << long4000 << QStringLiteral("<tree>/xxx") << QString(80, u'x');
        // Ten million y's followed by "/end": the message must keep the final 80 y's and "/end".
        const QString long10M = QStringLiteral("<tree>/") + QString(10'000'000, u'y') + QStringLiteral("/end");
        QTest::newRow("10 MB") << long10M << QStringLiteral("<tree>/yyy") << QString(80, u'y') + QStringLiteral("/end");
    }
    void unusableRememberedFolderAsksForAnother()
    {
        QFETCH(QString, folder);
        QFETCH(QString, shownStart);
        QFETCH(QString, shownEnd);
        // QString::replace changes folder in place, putting the real root where "<tree>" stands.
        remember(folder.replace("<tree>", tree->root()), "*.pls");
        auto window = loadedWindow();
        WindowControls ui(*window);
        QCOMPARE(desktop->messages.size(), 1);
        const QString text = desktop->messages[0].text;
        // Each failure report prints only 500 characters of the text, not the whole message.
        QVERIFY2(text.contains(shownStart.replace("<tree>", tree->root())), qPrintable(text.left(500)));
        QVERIFY2(text.contains(shownEnd.replace("<tree>", tree->root())), qPrintable(text.right(500)));
        // The message stays under 600 characters even for the 10 MB folder.
        QVERIFY(text.size() < 600);
        QVERIFY(text.contains("Select a path to search from and click 'Search'."));
        QCOMPARE(desktop->messages[0].title, QStringLiteral("Select Path"));
        // The unusable folder is not searched at all.
        QCOMPARE(desktop->yields, 0);
        QCOMPARE(window->frameGeometry().height(), height(*window, 10500));
        QCOMPARE(ui.txtSearchSpec->text(), QStringLiteral("*.pls"));
        QVERIFY(openingEnds(*ui.dirList));
        // The browser falls back to the current directory set in init.
        QCOMPARE(ui.dirList->Path(), tree->path("start"));
        QCOMPARE(ui.filList->Path(), ui.dirList->Path());
        // The program does not end; it waits for a new choice.
        QVERIFY(desktop->endCodes.isEmpty());
    }

    // A folder that fails when the start-up search reaches it must not keep
    // the window from coming up, at this start or any later one.
    void startupSearchLeavesOutAFolderThatFails_data()
    {
        // The step is carried as an int, so the fault hook compares int(at) against it.
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("error");
        QTest::newRow("i/o error on open") << int(filesystem::FolderStep::Open) << EIO;
        QTest::newRow("refused on read") << int(filesystem::FolderStep::Read) << EACCES;
    }
    void startupSearchLeavesOutAFolderThatFails()
    {
        QFETCH(int, step);
        QFETCH(int, error);
        remember(tree->path("music"), "*.m3u");
        const QString failing = tree->path("music/rock");
        // The fault is returned only for music/rock at the chosen step; every other path and step
        // gets 0.
        filesystem::setFolderFaultForTesting([&](const QString &path, filesystem::FolderStep at) {
            return path == failing && int(at) == step ? error : 0;
        });
        // Two starts in turn: the failure must not stop the second start, which reads the same
        // remembered folder.
        for (int start = 0; start < 2; ++start) {
            auto window = loadedWindow();
            WindowControls ui(*window);
            QVERIFY(window->isVisible());
            // music/rock is skipped, so only the top-level match remains.
            QCOMPARE(ui.results(), QStringList{tree->path("music/a.m3u")});
            QCOMPARE(window->frameGeometry().height(), height(*window, 7385));
            QCOMPARE(ui.dirList->Path(), tree->path("music"));
            QVERIFY(desktop->messages.isEmpty());
            QVERIFY(desktop->endCodes.isEmpty());
            QVERIFY(window->close());
        }
        // The closes kept music as the remembered folder.
        QCOMPARE(settings::readRemembered().path, tree->path("music"));
    }

    // The pattern box takes a pattern of any length, so the box, the search
    // and the value saved are always the same text.
    void rememberedPatternOfFortyThousandCharactersIsKeptWhole()
    {
        // The pattern is 6 + 40,000 characters; its z part matches nothing, so the results are
        // those of *.m3u.
        const QString pattern = QStringLiteral("*.m3u;") + QString(40'000, u'z');
        remember(tree->path("music"), pattern);
        auto window = loadedWindow();
        WindowControls ui(*window);
        QCOMPARE(ui.txtSearchSpec->text(), pattern);
        QCOMPARE(ui.filList->Pattern(), pattern);
        QCOMPARE(ui.results(), (QStringList{tree->path("music/rock/r.M3U"), tree->path("music/a.m3u")}));
        QVERIFY(window->close());
        // Closing saves once, and the saved pattern is the full text.
        QCOMPARE(desktop->saves.size(), 1);
        QCOMPARE(desktop->saves[0].spec, pattern);
        QCOMPARE(settings::readRemembered().spec, pattern);
    }

    void exitSavesOnceAndEnds()
    {
        remember(tree->path("music"), "*.m3u");
        auto window = loadedWindow();
        WindowControls ui(*window);
        // The browser moves to music/rock after the start-up search, so the save must follow the
        // browser.
        QVERIFY(openAndWait(*ui.dirList, tree->path("music/rock")));
        // The save takes the text now in the box, not the pattern that was last searched.
        ui.txtSearchSpec->setText("typed, never searched");
        QTest::mouseClick(ui.cmdExit, Qt::LeftButton);
        // Exit ends with code 0 and saves exactly once.
        QCOMPARE(desktop->endCodes, QList<int>{0});
        QCOMPARE(desktop->saves.size(), 1);
        QCOMPARE(desktop->saves[0].path, tree->path("music/rock"));
        QCOMPARE(desktop->saves[0].spec, QStringLiteral("typed, never searched"));
        QCOMPARE(settings::readRemembered().path, tree->path("music/rock"));
    }

    void storeThatCannotBeWrittenIsToldOnce_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("a file where the folder must be") << false;
        QTest::newRow("settings file is a FIFO") << true;
    }
    void storeThatCannotBeWrittenIsToldOnce()
    {
        QFETCH(bool, fifo);
        remember(tree->path("music"), "*.m3u");
        auto window = loadedWindow();
        WindowControls ui(*window);
        const QString location = settings::rememberedLocation();
        const QString folder = QFileInfo(location).absolutePath();
        // The path to remove at the end, so the settings location is usable again for later tests.
        const QString blocked = fifo ? location : folder;
        if (fifo) {
            QVERIFY(QFile::remove(location));
            // A FIFO takes the place of the settings file.
            QVERIFY(::mkfifo(QFile::encodeName(location).constData(), 0644) == 0);
        } else {
            // The settings folder is replaced by a plain file of the same name.
            QVERIFY(QDir(folder).removeRecursively());
            QFile blocker(folder); // a file where the folder must be stops root too
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        ui.lstFoundFiles->setListIndex(0);
        // Double-clicking row 0 saves and then opens; the close that follows saves again, giving
        // the two saves below.
        QTest::mouseDClick(ui.lstFoundFilesView->viewport(), Qt::LeftButton, {}, centreOfRow(*ui.lstFoundFilesView, 0));
        QCOMPARE(desktop->saves.size(), 2);
        // Two failed saves produce only one message.
        QCOMPARE(desktop->messages.size(), 1);
        QVERIFY(desktop->messages[0].text.contains(location));
        QCOMPARE(desktop->messages[0].title, QStringLiteral("Quorvel"));
        QCOMPARE(desktop->opened.size(), 1); // the file still opens
        QVERIFY(!window->isVisible());
        // Removes the FIFO or the blocking file.
        QVERIFY(QFile::remove(blocked));
    }

    void closeBoxSavesOnce()
    {
        // First run: the values saved are the current directory and the default pattern.
        auto window = loadedWindow();
        WindowControls ui(*window);
        QVERIFY(window->close());
        QCOMPARE(desktop->saves.size(), 1);
        QCOMPARE(desktop->saves[0].path, tree->path("start"));
        QCOMPARE(desktop->saves[0].spec, QStringLiteral("*.m3u"));
        // The close box saves but does not call for an end code.
        QVERIFY(desktop->endCodes.isEmpty());
        const settings::RememberedValues stored = settings::readRemembered();
        QCOMPARE(stored.path, tree->path("start"));
        QCOMPARE(stored.spec, QStringLiteral("*.m3u"));
    }

    void emptyPatternIsStoredAndReadBack()
    {
        remember(tree->path("music"), "*.m3u");
        {
            auto window = loadedWindow();
            WindowControls(*window).txtSearchSpec->clear();
            window->close();
        }
        // An empty pattern is stored as empty, which differs from a first run, where *.m3u is
        // shown.
        QCOMPARE(settings::readRemembered().spec, QString());
        auto again = loadedWindow();
        QCOMPARE(WindowControls(*again).txtSearchSpec->text(), QString());
    }

    void doubleClickSavesOpensClosesAndSavesAgain()
    {
        remember(tree->path("music"), "*.m3u");
        auto window = loadedWindow();
        WindowControls ui(*window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // A single click selects row 1 (music/a.m3u) before the double-click opens it.
        QTest::mouseClick(ui.lstFoundFilesView->viewport(), Qt::LeftButton, {}, centreOfRow(*ui.lstFoundFilesView, 1));
        QTest::mouseDClick(ui.lstFoundFilesView->viewport(), Qt::LeftButton, {}, centreOfRow(*ui.lstFoundFilesView, 1));
        QCOMPARE(desktop->opened, QStringList{tree->path("music/a.m3u")});
        QCOMPARE(desktop->saves.size(), 2);
        // One save happened before the opener was created; the second happened after it.
        QCOMPARE(desktop->savesWhenOpenerCreated, 1);
        QCOMPARE(desktop->saves[0].path, desktop->saves[1].path);
        QCOMPARE(desktop->saves[0].spec, desktop->saves[1].spec);
        QVERIFY(!window->isVisible());
    }

    void doubleClickWithNothingHighlightedHandsOverTheEmptyText()
    {
        // *.nothing matches nothing, so the list is empty.
        remember(tree->path("music"), "*.nothing");
        auto window = loadedWindow();
        WindowControls ui(*window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::mouseDClick(ui.lstFoundFilesView->viewport(), Qt::LeftButton, {}, belowTheEntries(*ui.lstFoundFilesView));
        // With nothing selected, an empty string is handed over to be opened.
        QCOMPARE(desktop->opened, QStringList{QString()});
        QVERIFY(!window->isVisible());
        QCOMPARE(desktop->saves.size(), 2);
    }

    void instructionsTwiceKeepTheWindowOpen()
    {
        auto window = loadedWindow();
        WindowControls ui(*window);
        // Triggering twice opens instructions.txt from the application folder twice.
        ui.muninstr->trigger();
        ui.muninstr->trigger();
        const QString expected = QCoreApplication::applicationDirPath() + "/instructions.txt";
        QCOMPARE(desktop->opened, (QStringList{expected, expected}));
        QCOMPARE(desktop->openersCreated, 2);
        QCOMPARE(desktop->openersReleased, 1); // the first went when the second was stored
        QVERIFY(window->isVisible());
        // Instructions are not a way out: nothing is saved and the window stays visible.
        QVERIFY(desktop->saves.isEmpty());
    }

    void waysOutDuringAWalkEndCleanly_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("close box") << "close";
        QTest::newRow("exit") << "exit";
        QTest::newRow("double-click") << "double-click";
    }
    void waysOutDuringAWalkEndCleanly()
    {
        QFETCH(QString, way);
        // Three empty folders add steps to the walk, so yield 3 is reached while it runs.
        for (const char *folder : {"music/b/", "music/c/", "music/d/"})
            tree->add(folder);
        auto window = loadedWindow(); // first run: nothing searched yet
        WindowControls ui(*window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(openAndWait(*ui.dirList, tree->path("music")));
        // Drops the saves made before the search, so only the way out is counted.
        desktop->saves.clear();
        QString reachedAtYield;
        // At yield 3 the browser path is recorded and the chosen way out is taken from inside the
        // walk.
        desktop->atYield = [&](int yield) {
            if (yield != 3)
                return;
            reachedAtYield = ui.dirList->Path();
            if (way == "close") {
                window->close();
            } else if (way == "exit") {
                QTest::mouseClick(ui.cmdExit, Qt::LeftButton);
            } else {
                QTest::mouseDClick(ui.lstFoundFilesView->viewport(), Qt::LeftButton, {}, centreOfRow(*ui.lstFoundFilesView, 0));
            }
        };
        QTest::mouseClick(ui.cmdSearch, Qt::LeftButton);
        // The first save holds the browser path as it stood when the way out was taken.
        QCOMPARE(desktop->saves.first().path, reachedAtYield);
        if (way == "exit") {
            QCOMPARE(desktop->endCodes, QList<int>{0});
            QCOMPARE(desktop->saves.size(), 1);
            return; // the program has ended at once
        }
        QCOMPARE(desktop->yields, 3); // wound up at the yield it was closed in
        // The window is closed and no walk is left running: with the event
        // loop running, the program ends here (the end-to-end test shows it).
        QVERIFY(!window->isVisible());
        QVERIFY(!window->searchRunning());
        // The close box saves once; a double-click saves before opening and again when the window
        // closes.
        QCOMPARE(desktop->saves.size(), way == "close" ? 1 : 2);
    }

    // A remembered folder on a disk that hangs, or answers every look-up
    // slowly: the window answers while the folder is opened, Esc (from the
    // splash, as at start) brings it up at once with nothing searched, the
    // folder is still remembered if the user leaves meanwhile, and the
    // browser goes there once it is read.
    void startupOnAHungRememberedFolder_data()
    {
        QTest::addColumn<QJsonObject>("folders");
        QTest::addColumn<QString>("held");
        // Each held row stalls one call for 60 seconds on the named path.
        const auto held = [](const char *call) { return QJsonObject{{"stall", call}, {"seconds", 60}}; };
        QTest::newRow("open") << QJsonObject{{"music", held("opendir")}} << "music";
        QTest::newRow("listing") << QJsonObject{{"music", held("readdir")}} << "music";
        QTest::newRow("look-up") << QJsonObject{{"music/s00", held("getattr")}} << "music/s00";
        // Nothing is held in this row: every attribute look-up is slowed by 0.5, so no release is
        // needed.
        QTest::newRow("slow look-ups") << QJsonObject{{"music", QJsonObject{{"slow_getattr", 0.5}}}} << QString();
    }
    void startupOnAHungRememberedFolder()
    {
        QFETCH(QJsonObject, folders);
        QFETCH(QString, held);
        if (const QString reason = HostileMount::unavailableReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        QStringList tree{"music/a.m3u"};
        // Six subfolders, padded to two digits: i = 3 gives "music/s03/".
        for (int i = 0; i < 6; ++i)
            tree << QStringLiteral("music/s%1/").arg(i, 2, 10, QChar(u'0'));
        const HostileMount mount(tree, folders);
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        // In order: clears the observer, releases any held call, then waits up to 20 s for
        // FolderSource threads to end.
        const auto release = qScopeGuard([&] {
            process::setWaitObserverForTesting({});
            if (!held.isEmpty())
                mount.release(held);
            QTRY_COMPARE_WITH_TIMEOUT(reading::FolderSource::threadsAlive(), 0, 20'000);
        });
        remember(mount.path("music"), "*.m3u");
        SearchWindow window;
        WindowControls ui(window);
        bool answered = false;
        // Acts once, when the held call is waiting (or at once when nothing is held). A zero timer
        // must fire within 5 s to show the window still answers, and then stopSearch() plays the
        // part of Esc.
        process::setWaitObserverForTesting([&] {
            if (answered || (!held.isEmpty() && mount.waiting(held) == 0))
                return;
            QTimer tick;
            tick.start(0);
            answered = QSignalSpy(&tick, &QTimer::timeout).wait(5'000);
            window.stopSearch();
        });
        // The held call reaching the disk is no event of the window's: a
        // timer turns its wait so the observer sees it.
        QTimer turns;
        // Fires every 10 ms, so the wait keeps turning and the observer is reached.
        turns.start(10);
        window.Show();
        // The zero timer fired while the folder was held.
        QVERIFY(answered);
        QVERIFY(window.isVisible());
        QCOMPARE(desktop->yields, 0);
        QVERIFY(desktop->messages.isEmpty());
        QVERIFY(ui.dirList->opening()); // not read yet: nothing waited for it
        QCOMPARE(ui.dirList->folderBeingOpened(), mount.path("music"));
        // Closing while the folder is still opening must save the remembered folder.
        window.close();
        QCOMPARE(desktop->saves.size(), 1);
        QCOMPARE(desktop->saves[0].path, mount.path("music"));
        if (!held.isEmpty())
            mount.release(held);
        // Once released, the browser reaches music within 20 s, and a.m3u is its first file.
        QTRY_COMPARE_WITH_TIMEOUT(ui.dirList->Path(), mount.path("music"), 20'000);
        QCOMPARE(ui.filList->List(0), QStringLiteral("a.m3u"));
    }

    // A folder whose read hangs (a dead network share) holds nothing of the
    // ways out: each saves and goes while the read is still held.
    void waysOutDuringAStalledReadWaitForNothing_data() { waysOutDuringAWalkEndCleanly_data(); }
    void waysOutDuringAStalledReadWaitForNothing()
    {
        QFETCH(QString, way);
        if (const QString reason = HostileMount::unavailableReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        // Only the opendir of "music/a stuck" stalls, for 60 seconds; b and c read normally.
        const HostileMount mount({"music/a stuck/s.m3u", "music/b/", "music/c/c.m3u"},
                                 {{"music/a stuck", QJsonObject{{"stall", "opendir"}, {"seconds", 60}}}});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        const auto release = qScopeGuard([&] {
            process::setWaitObserverForTesting({});
            mount.release("music/a stuck");
            QTRY_COMPARE(reading::FolderSource::threadsAlive(), 0);
        });
        auto window = loadedWindow(); // first run: nothing searched yet
        WindowControls ui(*window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(openAndWait(*ui.dirList, mount.path("music")));
        desktop->saves.clear();
        bool wentOut = false;
        // Takes the way out only once, and only while the stuck opendir is waiting.
        process::setWaitObserverForTesting([&] {
            if (wentOut || mount.waiting("music/a stuck") == 0)
                return;
            wentOut = true;
            if (way == "close") {
                window->close();
            } else if (way == "exit") {
                QTest::mouseClick(ui.cmdExit, Qt::LeftButton);
                // Exit ends at once with code 0 and hides the window.
                QCOMPARE(desktop->endCodes, QList<int>{0});
                QVERIFY(!window->isVisible());
                // The program has ended; the test's walk, which goes on
                // where the program does not, is stopped as Esc stops it.
                window->stopSearch();
            } else {
                QTest::mouseDClick(ui.lstFoundFilesView->viewport(), Qt::LeftButton, {}, centreOfRow(*ui.lstFoundFilesView, 0));
            }
        });
        QTest::mouseClick(ui.cmdSearch, Qt::LeftButton);
        QVERIFY(wentOut);
        // The stalled call is still waiting: no way out waited for it.
        QCOMPARE(mount.waiting("music/a stuck"), 1);
        QCOMPARE(desktop->saves.first().path, mount.path("music"));
        if (way == "exit")
            return;
        QVERIFY(!window->isVisible());
        QVERIFY(!window->searchRunning());
        if (way == "double-click")
            QCOMPARE(desktop->opened, QStringList{mount.path("music/c/c.m3u")});
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestStartupAndWaysOut)
#include "tst_startupandwaysout.moc"
