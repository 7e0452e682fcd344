/*
 * Exercises the store for a remembered folder and pattern (readRemembered and writeRemembered)
 * against a temporary XDG_CONFIG_HOME that init recreates before every test. The binary doubles as
 * a second process: main sees "--child" and hands the remaining arguments to runChild, while
 * startChild relaunches this executable with a chosen config home and readInChild decodes the two
 * hex lines it prints. Tests plant stored, damaged, blocked or special files, then read or write
 * through a fresh process, and check both the values and what is left on disk.
 */
#include "settings/RememberedStore.h"
#include "support/SpecialFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using settings::readRemembered;
using settings::RememberedValues;
using settings::writeRemembered;

namespace {

// Texts cross the process boundary as hex of their UTF-16 units, so every
// unit survives, lone surrogates included.
QByteArray toHex16(const QString &text)
{
    // Hex-encodes the raw UTF-16 buffer, two bytes per unit in host byte order, so "ab" becomes
    // "61006200" on a little-endian machine.
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2).toHex();
}

QString fromHex16(const QByteArray &hex)
{
    // Undoes toHex16; a missing or empty line decodes to an empty string, and an odd trailing byte
    // is dropped by the division by two.
    const QByteArray raw = QByteArray::fromHex(hex);
    return QString(reinterpret_cast<const QChar *>(raw.constData()), raw.size() / 2);
}

QString writerPath(const QString &tag, int iteration)
{
    // writerPath("A", 3) gives "/writer-A/iteration-3", so each stored folder names both the
    // writer and the iteration that produced it.
    return QStringLiteral("/writer-%1/iteration-%2").arg(tag).arg(iteration);
}

QString writerSpec(const QString &tag, int iteration)
{
    // writerSpec("A", 3) gives "*.A-3", matching writerPath for the same writer and iteration so a
    // mixed pair can be spotted.
    return QStringLiteral("*.%1-%2").arg(tag).arg(iteration);
}

// This binary doubles as a second process that uses the store through its
// own environment: "read", "write <path> <spec>", "writer <tag> <count>".
int runChild(const QStringList &args)
{
    // args no longer holds "--child"; any mode other than the three below exits with 2.
    const QString mode = args.value(0);
    if (mode == u"read") {
        const RememberedValues values = readRemembered();
        // Path then spec, one per line, both as hex, so newlines or control characters in the
        // texts cannot split or corrupt the output.
        std::printf("%s\n%s\n", toHex16(values.path).constData(), toHex16(values.spec).constData());
        return 0;
    }
    if (mode == u"write")
        return writeRemembered(fromHex16(args.value(1).toLatin1()), fromHex16(args.value(2).toLatin1())) ? 0 : 1;
    if (mode == u"writer") {
        const QString tag = args.value(1);
        const int count = args.value(2).toInt();
        int failures = 0;
        // Failures are counted rather than ending the loop, so every one of count writes runs and
        // the contention lasts as long as planned.
        for (int i = 0; i < count; ++i)
            failures += writeRemembered(writerPath(tag, i), writerSpec(tag, i)) ? 0 : 1;
        return failures == 0 ? 0 : 1;
    }
    return 2;
}

QByteArray garbage(int size)
{
    // Deterministic bytes: a fixed seed and a linear congruential step, so every run feeds the
    // store the same garbage; each byte takes bits 16 to 23 of the state.
    QByteArray bytes(size, '\0');
    quint32 state = 12345;
    for (char &byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 16);
    }
    return bytes;
}

void writeFile(const QString &name, const QByteArray &content)
{
    // QVERIFY and QCOMPARE in this void helper return only from the helper on failure; the failure
    // is still recorded for the calling test.
    QVERIFY(QDir().mkpath(QFileInfo(name).absolutePath()));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QByteArray fileContent(const QString &name)
{
    QFile file(name);
    // A missing or unreadable file yields an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Scoped guard that lowers the soft file-size limit and ignores SIGXFSZ, so an oversized write
// fails with an error instead of killing the test process; the destructor restores both.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        // Only the soft limit changes; the hard limit is kept, so the destructor may raise it back
        // without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

} // namespace

class TestRememberedStore : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void nothingStoredReadsEmptyAndCreatesNothing();
    void onlyFolderStoredReadsEmptyPattern();
    void textsSurviveTheTripThroughDisk_data();
    void textsSurviveTheTripThroughDisk();
    void damagedFileReadsAsAbsentAndIsReplaced_data();
    void damagedFileReadsAsAbsentAndIsReplaced();
    void unwritableStoreReportsFailure_data();
    void unwritableStoreReportsFailure();
    void specialStoreFileIsNeverOpened_data();
    void specialStoreFileIsNeverOpened();
    void failedReplaceKeepsTheOldFile();
    void fileLiesInTheUsersConfigFolder();
    void twoWritersLeaveOneCompletePair();

private:
    // Where the store is expected under the temporary config home; fileLiesInTheUsersConfigFolder
    // checks the same layout under another config home.
    QString storeFile() const { return m_config->path() + QStringLiteral("/Quorvel/Quorvel.conf"); }
    QProcess *startChild(const QStringList &args, const QString &configHome);
    RememberedValues readInChild();
    QByteArray deviceToLinkTo() const;

    // Replaced by init before every test, so each test starts from an empty folder and the
    // previous one is deleted.
    std::unique_ptr<QTemporaryDir> m_config;
};

void TestRememberedStore::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    QVERIFY(m_config->isValid());
    // Points this process's own reads and writes at the temporary folder; tests that move it are
    // reset here for the next test.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
}

QProcess *TestRememberedStore::startChild(const QStringList &args, const QString &configHome)
{
    // Parented to the test object, so a child not wrapped in a unique_ptr is still deleted with
    // it.
    auto *child = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    // HOME is redirected too, so the child never touches the real home folder.
    env.insert(QStringLiteral("HOME"), m_config->path());
    child->setProcessEnvironment(env);
    // The child's stderr shows in the test log while stdout is kept for readInChild.
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    return child;
}

RememberedValues TestRememberedStore::readInChild()
{
    std::unique_ptr<QProcess> child(startChild({QStringLiteral("read")}, m_config->path()));
    // A timeout or nonzero exit returns a path no test expects, so the comparison fails visibly
    // instead of passing as "nothing stored".
    if (!child->waitForFinished(20000) || child->exitCode() != 0)
        return {QStringLiteral("<child failed>"), QString()};
    // value() returns an empty array for a missing line, which decodes to an empty string.
    const QList<QByteArray> lines = child->readAllStandardOutput().split('\n');
    return {fromHex16(lines.value(0)), fromHex16(lines.value(1))};
}

void TestRememberedStore::nothingStoredReadsEmptyAndCreatesNothing()
{
    const RememberedValues values = readRemembered();
    QCOMPARE(values.path, QString());
    QCOMPARE(values.spec, QString());
    // Reading alone must not create the store file.
    QVERIFY(!QFile::exists(storeFile()));
}

void TestRememberedStore::onlyFolderStoredReadsEmptyPattern()
{
    {
        QSettings file(storeFile(), QSettings::IniFormat);
        file.setValue(QStringLiteral("lastpath/recent path"), QStringLiteral("/home/ann/Music"));
    }
    const RememberedValues values = readRemembered();
    QCOMPARE(values.path, QStringLiteral("/home/ann/Music"));
    QCOMPARE(values.spec, QString());
}

void TestRememberedStore::textsSurviveTheTripThroughDisk_data()
{
    QTest::addColumn<QString>("text");

    QString longFolder;
    // Appends whole repeats until reaching at least 4000 units, then cuts to exactly 4000.
    while (longFolder.size() < 4000)
        longFolder += QStringLiteral("/Folder \u00fc");
    longFolder.truncate(4000);

    QTest::newRow("plain") << QStringLiteral("/home/ann/Music");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks inside") << QStringLiteral("/home/ann/My Music/Old  Songs");
    QTest::newRow("leading and trailing blanks") << QStringLiteral("  /x y  ");
    QTest::newRow("only blanks") << QStringLiteral("   ");
    QTest::newRow("non-ASCII") << QStringLiteral("/home/zo\u00eb/M\u00fcsik/\u65e5\u672c\u8a9e/\U0001F3B5");
    QTest::newRow("equals sign") << QStringLiteral("=");
    QTest::newRow("equals inside") << QStringLiteral("/a=b/c==d");
    QTest::newRow("semicolon") << QStringLiteral(";");
    QTest::newRow("several patterns") << QStringLiteral("*.m3u; *.pls");
    QTest::newRow("hash") << QStringLiteral("#");
    QTest::newRow("hash in a folder") << QStringLiteral("/music/#1 hits");
    QTest::newRow("backslash") << QStringLiteral("\\");
    QTest::newRow("drive root") << QStringLiteral("C:\\");
    QTest::newRow("comma") << QStringLiteral("a,b");
    QTest::newRow("quotes") << QStringLiteral("\"quoted\" and 'single'");
    QTest::newRow("percent") << QStringLiteral("%20 100%");
    QTest::newRow("section look-alike") << QStringLiteral("[lastpath]");
    QTest::newRow("type prefixes") << QStringLiteral("@Variant(x)");
    QTest::newRow("control characters") << QStringLiteral("line one\nline two\ttab\r");
    QTest::newRow("4000-character folder") << longFolder;
    // Unpaired low surrogates, the one row expected to fail below.
    QTest::newRow("lone surrogates")
        << (QStringLiteral("/music/caf") + QChar(0xDCE9) + QStringLiteral("/x") + QChar(0xDC80) + QChar(0xDCFF));
}

// QSettings writes its file as UTF-8, so each run of bytes that a file name
// could not decode comes back as a single U+FFFD.
static const char kLossySurrogates[] = "lone surrogates do not survive the store";

void TestRememberedStore::textsSurviveTheTripThroughDisk()
{
    QFETCH(QString, text);
    // The spec differs from the path, so swapped or shared values would be caught.
    const QString spec = text + QStringLiteral("|spec");

    QVERIFY(writeRemembered(text, spec));
    const RememberedValues values = readInChild();

    // Continue lets the spec comparison still run after the expected path mismatch.
    QEXPECT_FAIL("lone surrogates", kLossySurrogates, Continue);
    QCOMPARE(values.path, text);
    QEXPECT_FAIL("lone surrogates", kLossySurrogates, Continue);
    QCOMPARE(values.spec, spec);
}

void TestRememberedStore::damagedFileReadsAsAbsentAndIsReplaced_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expectedPath");

    // A well-formed file as it lies on disk, with the spaces in key names escaped as %20; the rows
    // below damage it.
    const QByteArray sound = "[lastpath]\nrecent%20path=/home/ann/Music\n\n[lastsrch]\nrecent%20srch=*.m3u\n";
    QTest::newRow("empty file") << QByteArray() << QString();
    // Six bytes leave "[lastp", an unterminated section name.
    QTest::newRow("cut in a section name") << sound.left(6) << QString();
    // Twenty bytes: "[lastpath]" plus newline is 11, then "recent%20" is 9, so the cut falls
    // inside the key.
    QTest::newRow("cut in a key") << sound.left(20) << QString();
    QTest::newRow("damage after sound values") << sound + "[broken\n" << QString();
    QTest::newRow("binary garbage") << garbage(4096) << QString();
    // A file cut inside a value is still a well-formed file; the text before
    // the cut is all that is left of it.
    QTest::newRow("cut in the folder's value") << sound.left(sound.indexOf("sic")) << QStringLiteral("/home/ann/Mu");
}

void TestRememberedStore::damagedFileReadsAsAbsentAndIsReplaced()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expectedPath);
    // The folders above the store file are created by writeFile.
    writeFile(storeFile(), content);

    // Read in a fresh process, so that this one meets the damage first when
    // it writes.
    const RememberedValues values = readInChild();
    QCOMPARE(values.path, expectedPath);
    QCOMPARE(values.spec, QString());

    // Saving in this process must succeed despite the damage and replace the file wholly.
    QVERIFY(writeRemembered(QStringLiteral("/after"), QStringLiteral("*.after")));
    const RememberedValues after = readInChild();
    QCOMPARE(after.path, QStringLiteral("/after"));
    QCOMPARE(after.spec, QStringLiteral("*.after"));
}

void TestRememberedStore::unwritableStoreReportsFailure_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<bool>("blockerIsFile");
    QTest::addColumn<QString>("configFolder");

    // Even root cannot create a folder below a regular file, nor open a
    // folder as the settings file.
    QTest::newRow("config folder below a regular file") << QStringLiteral("blocker") << true
                                                         << QStringLiteral("blocker/config");
    QTest::newRow("settings file is a folder") << QStringLiteral("config/Quorvel/Quorvel.conf") << false
                                               << QStringLiteral("config");
}

void TestRememberedStore::unwritableStoreReportsFailure()
{
    QFETCH(QString, blocker);
    QFETCH(bool, blockerIsFile);
    QFETCH(QString, configFolder);
    const QDir base(m_config->path());
    if (blockerIsFile)
        writeFile(base.filePath(blocker), "not a folder");
    else
        QVERIFY(base.mkpath(blocker));
    // Redirects this process to the blocked location; init resets it for the next test.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base.filePath(configFolder)));

    QVERIFY(!writeRemembered(QStringLiteral("/home/ann/Music"), QStringLiteral("*.m3u")));

    const RememberedValues values = readRemembered();
    QCOMPARE(values.path, QString());
    QCOMPARE(values.spec, QString());
    // The blocker must be left exactly as it was found.
    if (blockerIsFile)
        QCOMPARE(fileContent(base.filePath(blocker)), QByteArray("not a folder"));
    else
        QVERIFY(QDir(base.filePath(blocker)).isEmpty());
}

// A device node that reads as /dev/zero does.
static bool makeZeroDevice(const QByteArray &path)
{
    // Succeeds only with the privilege to make device nodes; callers check the result.
    return ::mknod(path.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0;
}

// A save that wrongly followed the link would replace the device with a
// settings file, and root may do that even in /dev: root links to a node
// of its own, any other user to /dev/zero, which it cannot replace.
QByteArray TestRememberedStore::deviceToLinkTo() const
{
    if (::geteuid() != 0)
        return "/dev/zero";
    const QByteArray own = QFile::encodeName(m_config->path() + QStringLiteral("/zero"));
    // An empty result makes the symlink call fail, so the test fails rather than linking to
    // nothing.
    return makeZeroDevice(own) ? own : QByteArray();
}

void TestRememberedStore::specialStoreFileIsNeverOpened_data()
{
    QTest::addColumn<QString>("kind");
    // Each kind is one row; "device" is skipped without root.
    for (const char *kind : {"fifo", "link to a fifo", "socket", "link to a device", "device", "fifo for the folder",
                             "fifo for the lock file"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// Opening a FIFO for reading waits for a writer that never comes, and a
// device is no settings file: such a store reads as nothing remembered, a
// save reports failure, and neither blocks nor replaces the thing. Both run
// in a child process, so a hang shows as a failure.
void TestRememberedStore::specialStoreFileIsNeverOpened()
{
    QFETCH(QString, kind);
    if (kind == u"device" && ::geteuid() != 0)
        QSKIP("making a device node takes root");
    const QString folder = QFileInfo(storeFile()).absolutePath();
    // For "fifo for the folder" only the config home is made, because the store's folder itself
    // becomes the FIFO.
    QVERIFY(QDir().mkpath(kind == u"fifo for the folder" ? m_config->path() : folder));
    QString special = storeFile();
    if (kind == u"fifo for the folder")
        special = folder;
    else if (kind == u"fifo for the lock file")
        special = storeFile() + QStringLiteral(".lock");
    const QByteArray specialBytes = QFile::encodeName(special);
    const QByteArray fifo = QFile::encodeName(m_config->path() + QStringLiteral("/fifo"));
    // The three kinds starting with "fifo" differ only in which path receives the FIFO.
    if (kind.startsWith(u"fifo"))
        QVERIFY(makeSpecialFile(u"fifo", specialBytes, {}));
    else if (kind == u"link to a fifo" || kind == u"socket")
        QVERIFY(makeSpecialFile(kind, specialBytes, fifo));
    else if (kind == u"link to a device")
        QVERIFY(::symlink(deviceToLinkTo().constData(), specialBytes.constData()) == 0);
    else
        QVERIFY(makeZeroDevice(specialBytes));
    struct stat before;
    // lstat records the special file itself, not a link's target, so type and inode can be
    // compared after the read and write.
    QVERIFY(::lstat(specialBytes.constData(), &before) == 0);

    const RememberedValues values = readInChild();
    QCOMPARE(values.path, QString());
    QCOMPARE(values.spec, QString());
    // The save runs in a child so an open that blocks shows as a timeout; exit code 1 means the
    // save reported failure.
    std::unique_ptr<QProcess> writer(startChild({QStringLiteral("write"), QString::fromLatin1(toHex16(QStringLiteral("/a"))),
                                                 QString::fromLatin1(toHex16(QStringLiteral("*.b")))},
                                                m_config->path()));
    QVERIFY(writer->waitForFinished(20000));
    QCOMPARE(writer->exitCode(), 1);

    struct stat after;
    QVERIFY(::lstat(specialBytes.constData(), &after) == 0);
    // Same type and same inode: the special file was neither replaced nor recreated.
    QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    QCOMPARE(after.st_ino, before.st_ino);
}

void TestRememberedStore::failedReplaceKeepsTheOldFile()
{
    QVERIFY(writeRemembered(QStringLiteral("/kept"), QStringLiteral("*.kept")));
    const QByteArray before = fileContent(storeFile());
    QVERIFY(!before.isEmpty());

    bool written = true;
    {
        // No file may grow beyond 0 bytes, a limit root is held to as well.
        const FileSizeLimit noRoom(0);
        written = writeRemembered(QStringLiteral("/lost"), QStringLiteral("*.lost"));
    }

    QVERIFY(!written);
    // The previous file must survive byte for byte.
    QCOMPARE(fileContent(storeFile()), before);
    // No temporary or partial file may be left beside the store file.
    QCOMPARE(QDir(QFileInfo(storeFile()).absolutePath()).entryList(QDir::Files), QStringList{"Quorvel.conf"});
}

void TestRememberedStore::fileLiesInTheUsersConfigFolder()
{
    // This folder does not exist yet, so the save must create the whole folder chain.
    const QString configHome = m_config->path() + QStringLiteral("/xdg");
    std::unique_ptr<QProcess> child(startChild(
        {QStringLiteral("write"), QString::fromLatin1(toHex16(QStringLiteral("/home/ann/Music"))),
         QString::fromLatin1(toHex16(QStringLiteral("*.m3u")))},
        configHome));
    QVERIFY(child->waitForFinished(30000));
    QCOMPARE(child->exitCode(), 0);

    const QString expectedFile = configHome + QStringLiteral("/Quorvel/Quorvel.conf");
    QVERIFY(QFile::exists(expectedFile));
    QSettings file(expectedFile, QSettings::IniFormat);
    // Exactly the two sections, nothing else.
    QCOMPARE(file.childGroups(), (QStringList{"lastpath", "lastsrch"}));
    QCOMPARE(file.value("lastpath/recent path").toString(), QStringLiteral("/home/ann/Music"));
    QCOMPARE(file.value("lastsrch/recent srch").toString(), QStringLiteral("*.m3u"));
}

void TestRememberedStore::twoWritersLeaveOneCompletePair()
{
    // Many writes per writer widen the window in which the two overlap.
    const int writes = 300;
    std::unique_ptr<QProcess> first(startChild({QStringLiteral("writer"), QStringLiteral("A"), QString::number(writes)},
                                               m_config->path()));
    std::unique_ptr<QProcess> second(startChild({QStringLiteral("writer"), QStringLiteral("B"), QString::number(writes)},
                                                m_config->path()));
    QVERIFY(first->waitForFinished(120000));
    QVERIFY(second->waitForFinished(120000));
    QCOMPARE(first->exitCode(), 0);
    QCOMPARE(second->exitCode(), 0);

    QSettings file(storeFile(), QSettings::IniFormat);
    QCOMPARE(file.status(), QSettings::NoError);
    // Exactly two keys: no stray or duplicated entries after concurrent writes.
    QCOMPARE(file.allKeys(), (QStringList{"lastpath/recent path", "lastsrch/recent srch"}));
    const QString path = file.value("lastpath/recent path").toString();
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^/writer-([AB])/iteration-")).match(path);
    QVERIFY2(match.hasMatch(), qPrintable(path));
    const QString tag = match.captured(1);
    // Whichever writer finished last made its final write last, so the surviving pair must be that
    // writer's last iteration, with folder and pattern from the same write.
    QCOMPARE(path, writerPath(tag, writes - 1));
    QCOMPARE(file.value("lastsrch/recent srch").toString(), writerSpec(tag, writes - 1));
    QCOMPARE(QDir(QFileInfo(storeFile()).absolutePath()).entryList(QDir::Files), QStringList{"Quorvel.conf"});
}

int main(int argc, char *argv[])
{
    // Child mode is chosen before any Qt application object or test runs.
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0) {
        QStringList args;
        for (int i = 2; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        return runChild(args);
    }
    QCoreApplication app(argc, argv);
    TestRememberedStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rememberedstore.moc"
