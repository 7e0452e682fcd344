/*
 * Checks the Settings > Instructions action. Each row turns the instructions path beside the test
 * binary into a different kind of file system entry, triggers the action on a SearchWindow, and
 * checks through DesktopRecorder that only a readable file, or a link to one, is handed to the
 * opener. Every other kind gives exactly one message that names the expected path, and no opener
 * is created. A second test checks that the guide text names every caption without its '&' marker.
 * init and cleanup remove both paths, so each row starts with neither one present.
 */
#include "support/SpecialFile.h"
#include "support/WindowFixture.h"

#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

// Settings > Instructions hands the file beside the program to the opener
// only when it can be read; otherwise it tells where the file was expected.
class TestInstructions : public QObject
{
    Q_OBJECT

    QString instructions() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/instructions.txt"); }
    // This is the target of the links and the second path used by makeSpecialFile.
    QString elsewhere() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/elsewhere"); }

    void removeAll()
    {
        // rm -rf removes files, folders, links, FIFOs and sockets alike, and removes a link itself
        // rather than its target. "--" keeps a path that starts with '-' from being read as an
        // option.
        for (const QString &path : {instructions(), elsewhere()})
            QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), QStringLiteral("--"), path});
    }

private slots:
    // Test mode sends any standard locations used while the window runs to test directories, not
    // the user's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { removeAll(); }
    void cleanup() { removeAll(); }

    void instructionsThatCannotBeReadAreNotHandedOn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readable");
        QTest::newRow("a readable file") << "file" << true;
        QTest::newRow("a link to a readable file") << "link to file" << true;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("a FIFO") << "fifo" << false;
        QTest::newRow("a link to a FIFO") << "link to a fifo" << false;
        QTest::newRow("a socket") << "socket" << false;
        QTest::newRow("a dangling link") << "dangling link" << false;
        QTest::newRow("not readable by the user") << "unreadable" << false;
    }
    void instructionsThatCannotBeReadAreNotHandedOn()
    {
        QFETCH(QString, kind);
        QFETCH(bool, readable);
        // Root bypasses permission bits, so mode 0 would not make the file unreadable.
        if (kind == u"unreadable" && ::geteuid() == 0)
            QSKIP("root reads any file");
        const QByteArray path = QFile::encodeName(instructions());
        const QByteArray other = QFile::encodeName(elsewhere());
        auto writeFile = [](const QByteArray &name) {
            QFile file(QFile::decodeName(name));
            // The write must return the full eight bytes of the line for the file to count as
            // made.
            return file.open(QIODevice::WriteOnly) && file.write("Quorvel\n") == 8;
        };
        if (kind == u"file" || kind == u"unreadable")
            QVERIFY(writeFile(path));
        else if (kind == u"link to file")
            QVERIFY(writeFile(other) && ::symlink(other.constData(), path.constData()) == 0);
        else if (kind == u"folder")
            QVERIFY(::mkdir(path.constData(), 0755) == 0);
        else if (kind == u"fifo" || kind == u"link to a fifo" || kind == u"socket")
            QVERIFY(makeSpecialFile(kind, path, other));
        else if (kind == u"dangling link")
            QVERIFY(::symlink(other.constData(), path.constData()) == 0);
        // The mode is cleared only after writing, because a mode-0 file could not have been opened
        // for writing.
        if (kind == u"unreadable")
            QVERIFY(::chmod(path.constData(), 0) == 0);

        DesktopRecorder desktop;
        SearchWindow window;
        window.Show();
        // Showing the window may already post a message, so it is dropped to leave only the
        // action's own message.
        desktop.messages.clear(); // the first-run prompt
        WindowControls(window).muninstr->trigger();

        QVERIFY(window.isVisible());
        if (readable) {
            QCOMPARE(desktop.opened, QStringList{instructions()});
            QVERIFY(desktop.messages.isEmpty());
            return;
        }
        QVERIFY(desktop.opened.isEmpty());
        // Zero openers shows that readability is checked before any opener is made.
        QCOMPARE(desktop.openersCreated, 0);
        QCOMPARE(desktop.messages.size(), 1);
        QVERIFY2(desktop.messages[0].text.contains(instructions()), qPrintable(desktop.messages[0].text));
        QVERIFY(desktop.messages[0].text.contains(QStringLiteral("cannot be read")));
        QCOMPARE(desktop.messages[0].title, QStringLiteral("Quorvel"));
    }

    // The guide names each caption as the user sees it, without the marker
    // of its access key.
    void guideNamesCaptionsAsShown_data()
    {
        QTest::addColumn<QString>("caption");
        DesktopRecorder desktop;
        SearchWindow window;
        const WindowControls ui(window);
        // Rows come from the live widgets, so the test follows any change to a caption.
        for (const QPushButton *button : {ui.Command1, ui.cmdSearch, ui.cmdExit})
            QTest::newRow(qPrintable(button->objectName())) << button->text();
        QTest::newRow("lblCriteria") << ui.lblCriteria->text();
        for (const QAction *item : {ui.muninstr, ui.mnuPath})
            QTest::newRow(qPrintable(item->objectName())) << item->text();
    }
    void guideNamesCaptionsAsShown()
    {
        QFETCH(QString, caption);
        QFile file(QStringLiteral(QUORVEL_INSTRUCTIONS_SOURCE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString guide = QString::fromUtf8(file.readAll());
        // For example, "&Search" is shown as "Search". Where a marker was present, the guide must
        // not contain the raw form.
        const QString shown = QString(caption).remove(u'&');
        QVERIFY2(guide.contains(shown), qPrintable(shown));
        if (shown != caption)
            QVERIFY2(!guide.contains(caption), qPrintable(caption));
    }
};

QTEST_MAIN(TestInstructions)
#include "tst_instructions.moc"
