/*
 * Tests how playlist paths reach the desktop. A factory hook lets a test hand out its own
 * FileOpener, and an empty hook brings back DesktopFileOpener. DesktopFileOpener turns a path into
 * a file URL for QDesktopServices, which here reaches UrlRecorder through a handler registered for
 * the "file" scheme. Failures go to a reporter hook that collects messages in m_reports. init
 * installs that hook before every test, and cleanup removes the handler and both hooks so nothing
 * carries over to the next test.
 */
#include "opener/DesktopFileOpener.h"
#include "opener/FileOpener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QtTest>

namespace {

// Each instance appends to a list owned by the test, so that list must outlive every opener the
// factory makes.
class RecordingOpener : public FileOpener
{
public:
    explicit RecordingOpener(QStringList &paths) : m_paths(paths) {}
    void OpenPath(const QString &path) override { m_paths.append(path); }

private:
    // A reference rather than a copy: every opener the factory makes writes into the one list the
    // test checks.
    QStringList &m_paths;
};

} // namespace

// Stands in for the desktop: receives what QDesktopServices::openUrl gets.
class UrlRecorder : public QObject
{
    Q_OBJECT

public slots:
    // The slot is found by the name "open" passed to setUrlHandler, so renaming it stops URLs from
    // arriving.
    void open(const QUrl &url) { urls.append(url); }

public:
    QList<QUrl> urls;
};

class TestFileOpener : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void factoryHandsOutTheTestsOpenersUntilReset();
    void openPathHandsTheDesktopTheFileUrl_data();
    void openPathHandsTheDesktopTheFileUrl();
    void emptyPathOpensNothing();
    void refusalIsReportedWithThePath();
    void pathThatNamesNoFileNeverReachesTheDesktop_data();
    void pathThatNamesNoFileNeverReachesTheDesktop();
    void pathLongerThanTheSystemOpensIsToldNotHanded();

private:
    UrlRecorder m_desktop;
    QStringList m_reports;
};

void TestFileOpener::init()
{
    m_desktop.urls.clear();
    m_reports.clear();
    setOpenFailureReporterForTesting([this](const QString &message) { m_reports.append(message); });
}

void TestFileOpener::cleanup()
{
    // Unsetting the handler lets tests that register none, such as the refusal test, reach the
    // platform's real services instead of the recorder.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    setOpenFailureReporterForTesting({});
    setFileOpenerFactoryForTesting({});
}

void TestFileOpener::factoryHandsOutTheTestsOpenersUntilReset()
{
    QStringList opened;
    // Each call builds a new RecordingOpener, which is why the two openers differ while sharing
    // one list.
    setFileOpenerFactoryForTesting([&opened] { return std::make_unique<RecordingOpener>(opened); });

    const std::unique_ptr<FileOpener> first = createFileOpener();
    const std::unique_ptr<FileOpener> second = createFileOpener();
    QVERIFY(dynamic_cast<RecordingOpener *>(first.get()));
    QVERIFY(dynamic_cast<RecordingOpener *>(second.get()));
    QVERIFY(first != second);
    QString path = QStringLiteral("/music/a.m3u");
    second->OpenPath(path);
    QCOMPARE(opened, QStringList{path});

    setFileOpenerFactoryForTesting({});
    // The temporary opener lives until the end of the full expression, so the cast sees a live
    // object.
    QVERIFY(dynamic_cast<DesktopFileOpener *>(createFileOpener().get()));
}

void TestFileOpener::openPathHandsTheDesktopTheFileUrl_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("encoded");

    QTest::newRow("plain") << QStringLiteral("/home/ann/list.m3u") << QByteArray("file:///home/ann/list.m3u");
    // Space, hash and question mark are percent-encoded as %20, %23 and %3F, so they stay part of
    // the path rather than starting a fragment or query.
    QTest::newRow("blanks, hash and question mark")
        << QStringLiteral("/my music/#1?.m3u") << QByteArray("file:///my%20music/%231%3F.m3u");
    // Non-ASCII characters are encoded as their UTF-8 bytes, for example ü as %C3%BC.
    QTest::newRow("non-ASCII") << QStringLiteral("/m\u00fcsik/\u65e5.m3u")
                               << QByteArray("file:///m%C3%BCsik/%E6%97%A5.m3u");
    // The doubled slash is kept as given in the URL, not collapsed.
    QTest::newRow("instructions beside a folder with a trailing slash")
        << QStringLiteral("/opt/quorvel//instructions.txt") << QByteArray("file:///opt/quorvel//instructions.txt");
}

void TestFileOpener::openPathHandsTheDesktopTheFileUrl()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, encoded);
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_desktop, "open");

    DesktopFileOpener opener;
    opener.OpenPath(path);

    QCOMPARE(m_desktop.urls.size(), 1);
    QCOMPARE(m_desktop.urls.first().toEncoded(), encoded);
    // No report on success: a URL that was handed over must not also count as a refusal.
    QCOMPARE(m_reports, QStringList());
}

void TestFileOpener::emptyPathOpensNothing()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_desktop, "open");
    QString path;

    DesktopFileOpener().OpenPath(path);

    QCOMPARE(m_desktop.urls.size(), 0);
    QCOMPARE(m_reports, QStringList());
}

void TestFileOpener::refusalIsReportedWithThePath()
{
    // No handler is registered here, and the offscreen platform cannot open documents, so openUrl
    // fails; Qt's warning about this is expected and swallowed.
    if (QGuiApplication::platformName() != u"offscreen")
        QSKIP("relies on the offscreen platform, which opens nothing");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not support QPlatformServices::openDocument"));
    QString path = QStringLiteral("/music/gone.m3u");

    DesktopFileOpener().OpenPath(path);

    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports.first().contains(path), qPrintable(m_reports.first()));
    QVERIFY(m_reports.first().contains(QStringLiteral("could not be handed to the desktop's opener")));
}

void TestFileOpener::pathThatNamesNoFileNeverReachesTheDesktop_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    // The report shows NUL as the visible symbol U+2400, so the user sees where the path was cut.
    QTest::newRow("NUL inside") << QStringLiteral("/music") + QChar(u'\0') + QStringLiteral("x/a.m3u")
                                << QStringLiteral("/music\u2400x/a.m3u");
    QTest::newRow("NUL at the end") << QStringLiteral("/music/a.m3u") + QChar(u'\0') << QStringLiteral("/music/a.m3u\u2400");
}

// The system would see only the text before the NUL, another file.
void TestFileOpener::pathThatNamesNoFileNeverReachesTheDesktop()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_desktop, "open");

    DesktopFileOpener().OpenPath(path);

    QCOMPARE(m_desktop.urls.size(), 0);
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports.first().contains(shown), qPrintable(m_reports.first()));
}

// A file found deeper than the system takes a whole path: the search got
// there one name at a time, an application handed the path never could.
void TestFileOpener::pathLongerThanTheSystemOpensIsToldNotHanded()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_desktop, "open");
    const QString name(200, u'n');
    QString path;
    // Each step adds 201 characters until the length reaches PATH_MAX; with PATH_MAX 4096 that
    // takes 21 steps, 4221 characters, before "/end.m3u" is added.
    while (path.size() < PATH_MAX)
        path += u'/' + name;
    path += QStringLiteral("/end.m3u");

    DesktopFileOpener().OpenPath(path);

    QCOMPARE(m_desktop.urls.size(), 0);
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports.first().contains(QStringLiteral("longer than the system can open")), qPrintable(m_reports.first()));
    // The report must still show the path's last part, so the user can tell which file it was.
    QVERIFY(m_reports.first().contains(QStringLiteral("/end.m3u")));
}

QTEST_MAIN(TestFileOpener)
#include "tst_fileopener.moc"
