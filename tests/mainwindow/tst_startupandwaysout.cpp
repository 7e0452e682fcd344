#include "support/TreeFixture.h"
#include "support/WindowFixture.h"

#include <QSettings>
#include <QStandardPaths>

// The start-up search from remembered values, the three ways out with their
// saves, and opening files, also while a walk runs.
class TestStartupAndWaysOut : public QObject
{
    Q_OBJECT

    std::unique_ptr<TreeFixture> tree;
    std::unique_ptr<DesktopRecorder> desktop;

    void remember(const QString &path, const QString &spec)
    {
        QVERIFY(settings::writeRemembered(path, spec));
        desktop->saves.clear();
    }

    std::unique_ptr<SearchWindow> loadedWindow()
    {
        auto window = std::make_unique<SearchWindow>();
        window->Show();
        return window;
    }

    int height(const SearchWindow &w, int twips) { return twipsToPixels(w, twips); }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        tree = std::make_unique<TreeFixture>(QStringList{"music/a.m3u", "music/rock/r.M3U", "music/rock/x.txt",
                                                         "start/s.m3u"});
        QDir::setCurrent(tree->path("start"));
        QFile::remove(settings::rememberedLocation());
        desktop = std::make_unique<DesktopRecorder>();
    }
    void cleanup()
    {
        desktop.reset();
        QDir::setCurrent(QDir::rootPath());
        tree.reset();
    }

    void firstRunPromptsAndExpands_data()
    {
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
        QCOMPARE(desktop->messages.size(), 1);
        QCOMPARE(desktop->messages[0].text, QStringLiteral("Select a path to search from and click 'Search'."));
        QCOMPARE(desktop->messages[0].title, QStringLiteral("Select Path"));
        QCOMPARE(window->frameGeometry().height(), height(*window, 10500));
        QCOMPARE(ui.txtSearchSpec->text(), QStringLiteral("*.m3u"));
        QCOMPARE(ui.filList->Pattern(), QStringLiteral("*.m3u"));
        QCOMPARE(ui.dirList->Path(), tree->path("start"));
        QVERIFY(ui.results().isEmpty());
        QCOMPARE(desktop->yields, 0);
    }

    void rememberedFolderIsSearchedAndComesUpCollapsed()
    {
        remember(tree->path("music"), "*.m3u");
        auto window = loadedWindow();
        WindowControls ui(*window);
        QVERIFY(desktop->messages.isEmpty());
        QCOMPARE(ui.results(), (QStringList{tree->path("music/rock/r.M3U"), tree->path("music/a.m3u")}));
        QCOMPARE(window->frameGeometry().height(), height(*window, 7385));
        QCOMPARE(ui.dirList->Path(), tree->path("music"));
        QCOMPARE(ui.filList->Path(), tree->path("music"));
        QCOMPARE(ui.txtSearchSpec->text(), QStringLiteral("*.m3u"));
    }

    // Esc on the splash stops the start-up search through stopSearch(), as
    // Esc in the window stops a search; the window comes up with what was found.
    void stoppedStartupSearchComesUpWithWhatWasFound()
    {
        tree->add("music/zz/deep/d.m3u");
        remember(tree->path("music"), "*.m3u");
        auto window = std::make_unique<SearchWindow>();
        desktop->atYield = [&window](int yield) {
            if (yield == 4) {
                QVERIFY(window->searchRunning());
                window->stopSearch();
            }
        };
        window->Show();
        WindowControls ui(*window);
        QCOMPARE(desktop->yields, 4);
        QCOMPARE(ui.results(), QStringList{tree->path("music/zz/deep/d.m3u")});
        QVERIFY(window->isVisible());
        QVERIFY(!window->searchRunning());
        QCOMPARE(window->frameGeometry().height(), height(*window, 7385));
        QCOMPARE(ui.dirList->Path(), tree->path("music"));
        QCOMPARE(ui.filList->Path(), tree->path("music"));
        QVERIFY(desktop->messages.isEmpty());
    }

    void rememberedEmptyPatternSearchesEverything()
    {
        remember(tree->path("music"), QString());
        auto window = loadedWindow();
        WindowControls ui(*window);
        QCOMPARE(ui.txtSearchSpec->text(), QString());
        QCOMPARE(ui.filList->Pattern(), QString());
        QCOMPARE(ui.results().size(), 3);
    }

    void unusableRememberedFolderAsksForAnother_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("no longer exists") << QStringLiteral("<tree>/gone");
        QTest::newRow("a file") << QStringLiteral("<tree>/music/a.m3u");
        QTest::newRow("relative") << QStringLiteral("music");
        QTest::newRow("windows form") << QStringLiteral("D:\\Music");
        QTest::newRow("one character") << QStringLiteral("D");
        QTest::newRow("drive only") << QStringLiteral("D:");
        QTest::newRow("4,000 characters") << QStringLiteral("<tree>/") + QString(3990, u'x');
    }
    void unusableRememberedFolderAsksForAnother()
    {
        QFETCH(QString, folder);
        remember(folder.replace("<tree>", tree->root()), "*.pls");
        auto window = loadedWindow();
        WindowControls ui(*window);
        QCOMPARE(desktop->messages.size(), 1);
        QVERIFY(desktop->messages[0].text.contains(folder));
        QVERIFY(desktop->messages[0].text.contains("Select a path to search from and click 'Search'."));
        QCOMPARE(desktop->messages[0].title, QStringLiteral("Select Path"));
        QCOMPARE(desktop->yields, 0);
        QCOMPARE(window->frameGeometry().height(), height(*window, 10500));
        QCOMPARE(ui.txtSearchSpec->text(), QStringLiteral("*.pls"));
        QCOMPARE(ui.filList->Path(), ui.dirList->Path());
        QVERIFY(desktop->endCodes.isEmpty());
    }

    void exitSavesOnceAndEnds()
    {
        remember(tree->path("music"), "*.m3u");
        auto window = loadedWindow();
        WindowControls ui(*window);
        ui.dirList->setPath(tree->path("music/rock"));
        ui.txtSearchSpec->setText("typed, never searched");
        QTest::mouseClick(ui.cmdExit, Qt::LeftButton);
        QCOMPARE(desktop->endCodes, QList<int>{0});
        QCOMPARE(desktop->saves.size(), 1);
        QCOMPARE(desktop->saves[0].path, tree->path("music/rock"));
        QCOMPARE(desktop->saves[0].spec, QStringLiteral("typed, never searched"));
        QCOMPARE(settings::readRemembered().path, tree->path("music/rock"));
    }

    void storeThatCannotBeWrittenIsToldOnce()
    {
        remember(tree->path("music"), "*.m3u");
        auto window = loadedWindow();
        WindowControls ui(*window);
        const QString location = settings::rememberedLocation();
        const QString folder = QFileInfo(location).absolutePath();
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder); // a file where the folder must be stops root too
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ui.lstFoundFiles->setListIndex(0);
        QTest::mouseDClick(ui.lstFoundFiles->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
        QCOMPARE(desktop->saves.size(), 2);
        QCOMPARE(desktop->messages.size(), 1);
        QVERIFY(desktop->messages[0].text.contains(location));
        QCOMPARE(desktop->messages[0].title, QStringLiteral("Quorvel"));
        QCOMPARE(desktop->opened.size(), 1); // the file still opens
        QVERIFY(!window->isVisible());
        QVERIFY(QFile::remove(folder));
    }

    void closeBoxSavesOnce()
    {
        auto window = loadedWindow();
        WindowControls ui(*window);
        QVERIFY(window->close());
        QCOMPARE(desktop->saves.size(), 1);
        QCOMPARE(desktop->saves[0].path, tree->path("start"));
        QCOMPARE(desktop->saves[0].spec, QStringLiteral("*.m3u"));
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
        settle();
        QTest::mouseClick(ui.lstFoundFiles->viewport(), Qt::LeftButton, {}, centreOfRow(*ui.lstFoundFiles, 1));
        QTest::mouseDClick(ui.lstFoundFiles->viewport(), Qt::LeftButton, {}, centreOfRow(*ui.lstFoundFiles, 1));
        QCOMPARE(desktop->opened, QStringList{tree->path("music/a.m3u")});
        QCOMPARE(desktop->saves.size(), 2);
        QCOMPARE(desktop->savesWhenOpenerCreated, 1);
        QCOMPARE(desktop->saves[0].path, desktop->saves[1].path);
        QCOMPARE(desktop->saves[0].spec, desktop->saves[1].spec);
        QVERIFY(!window->isVisible());
    }

    void doubleClickWithNothingHighlightedHandsOverTheEmptyText()
    {
        remember(tree->path("music"), "*.nothing");
        auto window = loadedWindow();
        WindowControls ui(*window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::mouseDClick(ui.lstFoundFiles->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
        QCOMPARE(desktop->opened, QStringList{QString()});
        QVERIFY(!window->isVisible());
        QCOMPARE(desktop->saves.size(), 2);
    }

    void instructionsTwiceKeepTheWindowOpen()
    {
        auto window = loadedWindow();
        WindowControls ui(*window);
        ui.muninstr->trigger();
        ui.muninstr->trigger();
        const QString expected = QCoreApplication::applicationDirPath() + "/instructions.txt";
        QCOMPARE(desktop->opened, (QStringList{expected, expected}));
        QCOMPARE(desktop->openersCreated, 2);
        QCOMPARE(desktop->openersReleased, 1); // the first went when the second was stored
        QVERIFY(window->isVisible());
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
        for (const char *folder : {"music/b/", "music/c/", "music/d/"})
            tree->add(folder);
        auto window = loadedWindow(); // first run: nothing searched yet
        WindowControls ui(*window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ui.dirList->setPath(tree->path("music"));
        desktop->saves.clear();
        QString reachedAtYield;
        desktop->atYield = [&](int yield) {
            if (yield != 3)
                return;
            reachedAtYield = ui.dirList->Path();
            if (way == "close") {
                window->close();
            } else if (way == "exit") {
                QTest::mouseClick(ui.cmdExit, Qt::LeftButton);
            } else {
                ui.lstFoundFiles->setListIndex(0);
                QTest::mouseDClick(ui.lstFoundFiles->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
            }
        };
        QTest::mouseClick(ui.cmdSearch, Qt::LeftButton);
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
        QCOMPARE(desktop->saves.size(), way == "close" ? 1 : 2);
    }
};

QTEST_MAIN(TestStartupAndWaysOut)
#include "tst_startupandwaysout.moc"
