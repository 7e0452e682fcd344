#include "filesystem/Failure.h"
#include "filesystem/FileNames.h"
#include "filesystem/FolderSnapshot.h"
#include "reading/FolderSource.h"
#include "filesystem/ListOrder.h"
#include "filesystem/ListingCache.h"
#include "filesystem/OpenFolder.h"
#include "filesystem/StampTrust.h"
#include "filesystem/Volumes.h"
#include "support/SocketFile.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QScopeGuard>
#include <QThread>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace filesystem;
using namespace reading;
using namespace Qt::StringLiterals;

namespace {

QStringList listOf(const std::vector<QString> &texts)
{
    return QStringList(texts.begin(), texts.end());
}

QStringList folderNames(const FolderListing &listing)
{
    return listOf(listing.folderNames());
}

QStringList fileNames(const FolderListing &listing)
{
    QStringList names;
    for (int i = 0; i < listing.fileCount(); ++i)
        names << listing.fileName(i);
    return names;
}

FolderListing readAt(const QString &path)
{
    const QByteArray bytes = encodeSystemPath(path);
    return readListing(OpenFolder::atPath(bytes), bytes);
}

FolderSnapshot snapshotAt(const QString &path)
{
    const QByteArray bytes = encodeSystemPath(path);
    StampTrust trust;
    return snapshotOf(OpenFolder::atPath(bytes), bytes, nullptr, trust);
}

// A folder read as the folder list reads it: on a reader's thread, checked
// against what the program's cache kept of it, and kept there. Throws
// Failure when it cannot be read.
std::shared_ptr<const FolderListing> readForTheList(const QString &path)
{
    FolderSource source(path, FolderSource::Reach::OneFolder);
    const FolderSource::Arrival read = source.startFolder(std::chrono::seconds(20));
    if (read.outcome != FolderSource::Outcome::Ready)
        throw Failure(DeviceUnavailable);
    return read.folder->listing();
}

QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

bool makeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// Names that are no UTF-8 go to the system as they are.
bool makeFileNamed(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    return fd >= 0 && ::close(fd) == 0;
}

bool makeLink(const QString &target, const QString &link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

int failureNumber(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Failure &failure) {
        return failure.number();
    }
    return 0;
}

bool later(const timespec &a, const timespec &b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// Waits until the folder's last change lies further back than any file
// system's timestamp step, as it does for a folder not touched a moment ago.
void waitUntilFolderIsOld(const QString &folder)
{
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(folder).constData(), &st) == 0);
    const timespec lastChange = later(st.st_mtim, st.st_ctim) ? st.st_mtim : st.st_ctim;
    timespec now;
    do {
        QThread::msleep(10);
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    } while (mayStillChangeUnseen(lastChange, now));
}

// Polls the clock until a new second has just begun, so what follows runs
// within that one second.
void waitForTheStartOfASecond()
{
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    const time_t second = now.tv_sec;
    do {
        QThread::msleep(1);
        ::clock_gettime(CLOCK_REALTIME, &now);
    } while (now.tv_sec == second || now.tv_nsec > 300'000'000);
}

// An ext2 image with small inodes, loop-mounted: its timestamps are whole
// seconds, as on FAT and many network shares. Needs root and a loop device.
class CoarseTimestampVolume
{
public:
    CoarseTimestampVolume()
    {
        if (::geteuid() != 0) {
            m_unusable = QStringLiteral("mounting an image needs root");
            return;
        }
        const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.ext2"), {"/usr/sbin", "/sbin"});
        if (mkfs.isEmpty()) {
            m_unusable = QStringLiteral("mkfs.ext2 (e2fsprogs) is not installed");
            return;
        }
        const QString image = m_dir.filePath(QStringLiteral("image"));
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(4 << 20)) {
            m_unusable = QStringLiteral("no room for an image");
            return;
        }
        file.close();
        m_mountPoint = m_dir.filePath(QStringLiteral("mounted"));
        QDir().mkdir(m_mountPoint);
        m_unusable = run(mkfs, {"-q", "-F", "-I", "128", image});
        if (m_unusable.isEmpty())
            m_unusable = run(QStringLiteral("mount"), {"-o", "loop", image, m_mountPoint});
        m_mounted = m_unusable.isEmpty();
    }
    ~CoarseTimestampVolume()
    {
        if (m_mounted)
            run(QStringLiteral("umount"), {m_mountPoint});
    }

    // Why the volume cannot be used here, or the empty text.
    QString unusable() const { return m_unusable; }
    QString root() const { return m_mountPoint; }

private:
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (process.waitForFinished(20'000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return {};
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    }

    QTemporaryDir m_dir;
    QString m_mountPoint;
    QString m_unusable;
    bool m_mounted = false;
};

} // namespace

class TestFolderListing : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_kernelViews; // holds folders the made-up mount table calls proc and autofs
    std::unique_ptr<QTemporaryDir> m_dir;

    QString at(const QString &relative) const { return m_dir->path() + u'/' + relative; }

private slots:
    void initTestCase()
    {
        // Virtual mount points are read once, at the first folder read.
        QVERIFY(m_kernelViews.isValid());
        QVERIFY(QDir(m_kernelViews.path()).mkdir(QStringLiteral("kernel")));
        QVERIFY(QDir(m_kernelViews.path()).mkdir(QStringLiteral("music")));
        // music is automounted: a placeholder and the real volume share its
        // mount point.
        const QByteArray views = QFile::encodeName(m_kernelViews.path());
        const QByteArray table = "/dev/vda1 / ext4 rw 0 0\nproc " + views + "/kernel proc rw 0 0\n"
                                 "/etc/auto.music " + views + "/music autofs rw 0 0\n"
                                 "server:/music " + views + "/music nfs4 rw 0 0\n";
        setMountSourceForTesting([table] { return parseMountTable(table); });
    }

    void cleanupTestCase() { setMountSourceForTesting(nullptr); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        ListingCache::instance().clear();
        setFolderFaultForTesting(nullptr);
    }

    void listsOnlyWhatTheUserMaySee()
    {
        QDir root(m_dir->path());
        for (const char *folder : {"zeta", "alpha", "Alpha", "beta", ".hidden folder"})
            QVERIFY(root.mkdir(QString::fromUtf8(folder)));
        for (const char *file : {"b.m3u", "A.txt", ".hidden.m3u"})
            QVERIFY(makeFile(at(QString::fromUtf8(file))));
        QVERIFY(makeLink(QStringLiteral("beta"), at(QStringLiteral("link to folder"))));
        QVERIFY(makeLink(QStringLiteral("b.m3u"), at(QStringLiteral("link to file"))));
        QVERIFY(makeLink(QStringLiteral("loop"), at(QStringLiteral("loop"))));
        QVERIFY(makeLink(QStringLiteral("loop b"), at(QStringLiteral("loop a"))));
        QVERIFY(makeLink(QStringLiteral("loop a"), at(QStringLiteral("loop b"))));
        QVERIFY(makeLink(QStringLiteral("nowhere"), at(QStringLiteral("dangling"))));
        QVERIFY(::mkfifo(QFile::encodeName(at(QStringLiteral("pipe"))).constData(), 0644) == 0);
        QVERIFY(makeSocket(QFile::encodeName(at(QStringLiteral("socket")))));

        const FolderListing listing = readAt(m_dir->path());
        QCOMPARE(folderNames(listing), QStringList({"Alpha", "alpha", "beta", "zeta"}));
        QCOMPARE(sorted(fileNames(listing)), QStringList({"A.txt", "b.m3u", "link to file"}));
    }

    void sortOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("before");
        QTest::newRow("case ignored") << "a" << "B" << true;
        QTest::newRow("case ignored reversed") << "B" << "a" << false;
        QTest::newRow("tie by exact name") << "Alpha" << "alpha" << true;
        QTest::newRow("tie reversed") << "alpha" << "Alpha" << false;
        QTest::newRow("same name") << "a" << "a" << false;
        QTest::newRow("prefix first") << "Rock" << "rock 2" << true;
        QTest::newRow("non-ascii case") << "Äb" << "äc" << true;
    }

    void sortOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, before);
        QCOMPARE(listsBefore(a, b), before);
    }

    // The sorts fold each name once, or compare ASCII bytes as they are; both
    // must order exactly as the pairwise rule does, also where folding
    // leaves the Latin letters.
    void sortAgreesWithPairwiseOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("ascii") << QStringList{"b", "A", "a", "B", "_x", "a1", "A1", "Z", "10", "9"};
        QTest::newRow("latin and greek") << QStringList{"Äb", "äc", "ab", "ß", "SS", "ss", "Σa", "σa", "ςa", "ё", "Ё", "e"};
        QTest::newRow("beyond the basic plane")
            << QStringList{QString::fromUcs4(U"\U00010400x"), QString::fromUcs4(U"\U00010428y"), "z", QString::fromUcs4(U"\U0001F600"),
                           QString::fromUcs4(U"\U0000E000a"), QString::fromUcs4(U"\U0000FF21"), QString::fromUcs4(U"\U0000FF41")};
        QTest::newRow("folded into ascii") << QStringList{"K", "k", QString::fromUcs4(U"\u212Aa"), "ka", QString::fromUcs4(U"\u017F"), "s", "S", "t", "Ka"};
        QTest::newRow("undecodable bytes") << QStringList{decodeFileName("a\xff", 2), decodeFileName("A\xfe", 2), "a", "A~"};
        QTest::newRow("one") << QStringList{"only"};
        QTest::newRow("none") << QStringList{};
    }

    void sortAgreesWithPairwiseOrder()
    {
        QFETCH(QStringList, names);
        std::vector<QString> expected(names.begin(), names.end());
        std::sort(expected.begin(), expected.end(), listsBefore);
        std::vector<QString> sorted(names.rbegin(), names.rend());
        sortForLists(sorted);
        QCOMPARE(listOf(sorted), listOf(expected));

        ListingBuilder asBytes;
        for (auto name = names.rbegin(); name != names.rend(); ++name)
            asBytes.addFolder(encodeFileName(*name));
        QCOMPARE(folderNames(asBytes.finish()), listOf(expected));
    }

    void virtualMountPointsAreNotFolders()
    {
        QCOMPARE(folderNames(readAt(m_kernelViews.path())), QStringList({"music"}));
    }

    // None of these is a folder to list: each fails as not found, by the
    // direct read and by the cache alike. No step of a path is ever taken
    // through a link.
    void pathThatNamesNoFolderFails_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << u"none"_s;
        QTest::newRow("a file") << u"file"_s;
        QTest::newRow("link to a folder") << u"link"_s;
        QTest::newRow("a folder below a link") << u"link/inner"_s;
        QTest::newRow("a link below a link") << u"link/link"_s;
        // The system would see only the text before the NUL, an existing folder.
        QTest::newRow("NUL after a folder's name") << QStringLiteral("real") + QChar(u'\0') + QStringLiteral("x");
        QTest::newRow("NUL at the end") << QStringLiteral("real") + QChar(u'\0');
    }
    void pathThatNamesNoFolderFails()
    {
        QFETCH(QString, path);
        QVERIFY(makeFile(at(QStringLiteral("file"))));
        QVERIFY(QDir().mkdir(at(QStringLiteral("real"))));
        QVERIFY(QDir().mkdir(at(QStringLiteral("real/inner"))));
        QVERIFY(makeLink(at(QStringLiteral("real")), at(QStringLiteral("link"))));
        QVERIFY(makeLink(at(QStringLiteral("real")), at(QStringLiteral("real/link"))));
        QCOMPARE(failureNumber([&] { readAt(at(path)); }), int(PathNotFound));
        QVERIFY(failureNumber([&] { readForTheList(at(path)); }) != 0);
        QCOMPARE(failureNumber([&] { encodeSystemPath(at(path)); }), path.contains(QChar(u'\0')) ? int(PathNotFound) : 0);
    }

    // A folder higher up the path swapped for a link to a folder of the same
    // shape elsewhere, just before the open: the link is never followed.
    void folderSwappedForALinkUpThePathIsRefused()
    {
        QVERIFY(QDir().mkpath(at(QStringLiteral("tree/a/b"))) && QDir().mkpath(at(QStringLiteral("outside/a/b"))));
        QVERIFY(makeFile(at(QStringLiteral("outside/a/b/evil.m3u"))));
        QVERIFY(makeLink(at(QStringLiteral("outside")), at(QStringLiteral("swap"))));
        const QString folder = at(QStringLiteral("tree/a/b"));
        setFolderFaultForTesting([&](const QString &path, FolderStep step) {
            if (path == folder && step == FolderStep::Open)
                ::renameat2(AT_FDCWD, QFile::encodeName(at(QStringLiteral("tree"))).constData(), AT_FDCWD,
                            QFile::encodeName(at(QStringLiteral("swap"))).constData(), RENAME_EXCHANGE);
            return 0;
        });
        QVERIFY(failureNumber([&] { readForTheList(folder); }) != 0);
    }

    void removedFolderFailsThoughCached()
    {
        const QString folder = at(QStringLiteral("gone"));
        QVERIFY(QDir().mkdir(folder));
        readForTheList(folder);
        QVERIFY(QDir().rmdir(folder));
        QVERIFY(failureNumber([&] { readForTheList(folder); }) != 0);
    }

    void unchangedFolderIsNotReadAgain()
    {
        QVERIFY(makeFile(at(QStringLiteral("a.m3u"))));
        waitUntilFolderIsOld(m_dir->path());
        const auto first = readForTheList(m_dir->path());
        QCOMPARE(readForTheList(m_dir->path()), first);
    }

    // Without a pause the change may land in the clock tick of the read.
    void fileAddedRightAfterAReadShowsUp()
    {
        QVERIFY(makeFile(at(QStringLiteral("a.m3u"))));
        readForTheList(m_dir->path());
        QVERIFY(makeFile(at(QStringLiteral("b.m3u"))));
        QCOMPARE(sorted(fileNames(*readForTheList(m_dir->path()))), QStringList({"a.m3u", "b.m3u"}));
    }

    // On whole-second timestamps a file added in the second of the read
    // leaves the folder's stamp as it was; the listing must not be trusted
    // until that second, and the one after, are over.
    void fileAddedInTheSecondOfAReadShowsUpOnCoarseTimestamps()
    {
        const CoarseTimestampVolume volume;
        if (!volume.unusable().isEmpty())
            QSKIP(qPrintable(volume.unusable()));
        const QString folder = volume.root() + u"/music"_s;
        QVERIFY(QDir().mkdir(folder));
        for (const QString &round : {u"1"_s, u"2"_s, u"3"_s}) {
            waitForTheStartOfASecond();
            QVERIFY(makeFile(folder + u"/a"_s + round + u".m3u"_s));
            readForTheList(folder);
            QVERIFY(makeFile(folder + u"/b"_s + round + u".m3u"_s));
            QVERIFY(fileNames(*readForTheList(folder)).contains(u"b"_s + round + u".m3u"_s));
        }
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(folder).constData(), &st) == 0);
        QCOMPARE(st.st_mtim.tv_nsec, 0L);
        // Once the granularity has passed, the listing is trusted again.
        timespec now;
        do {
            QThread::msleep(10);
            ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        } while (now.tv_sec < st.st_mtim.tv_sec + 2 || now.tv_sec < st.st_ctim.tv_sec + 2);
        const auto settled = readForTheList(folder);
        QCOMPARE(settled->fileCount(), 6);
        QCOMPARE(readForTheList(folder), settled);
    }

    void fileAddedLaterShowsUp()
    {
        QVERIFY(makeFile(at(QStringLiteral("a.m3u"))));
        waitUntilFolderIsOld(m_dir->path());
        const auto first = readForTheList(m_dir->path());
        QVERIFY(makeFile(at(QStringLiteral("b.m3u"))));
        const auto second = readForTheList(m_dir->path());
        QVERIFY(second != first);
        QCOMPARE(sorted(fileNames(*second)), QStringList({"a.m3u", "b.m3u"}));
    }

    void folderReplacedUnderItsNameIsReadAgain()
    {
        const QString folder = at(QStringLiteral("music"));
        QVERIFY(QDir().mkdir(folder));
        waitUntilFolderIsOld(folder);
        readForTheList(folder);
        QVERIFY(QDir().rename(folder, at(QStringLiteral("old music"))));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(makeFile(folder + u"/new.m3u"_s));
        QCOMPARE(fileNames(*readForTheList(folder)), QStringList({"new.m3u"}));
    }

    // Past its bound the cache lets the least recently used quarter go, and
    // a folder too large to keep is read each time.
    void cacheForgetsTheLeastRecentlyUsed()
    {
        QDir root(m_dir->path());
        for (int i = 0; i < 6; ++i) {
            QVERIFY(root.mkdir(QString::number(i)));
            QVERIFY(makeFile(at(QString::number(i) + u"/a.m3u"_s)));
        }
        QVERIFY(root.mkdir(QStringLiteral("large")));
        for (int i = 0; i < 3; ++i)
            QVERIFY(makeFile(at(u"large/"_s + QString::number(i))));
        ListingCache cache(4, 8);
        const auto keep = [&](const QString &folder) { cache.keep(encodeSystemPath(folder), snapshotAt(folder)); };
        const auto kept = [&](const QString &folder) { return !cache.keptFor(encodeSystemPath(folder)).isEmpty(); };
        for (int i = 0; i < 4; ++i)
            keep(at(QString::number(i)));
        keep(at(QStringLiteral("0"))); // now the most recently used
        keep(at(QStringLiteral("4")));
        QVERIFY(!kept(at(QStringLiteral("1"))));
        QVERIFY(kept(at(QStringLiteral("0"))));
        QVERIFY(kept(at(QStringLiteral("4"))));
        keep(at(QStringLiteral("large")));
        QVERIFY(!kept(at(QStringLiteral("large"))));
    }

    // A search over more folders than the cache holds keeps the first it
    // read, for the next search, and lets go of what it has not used.
    void searchKeepsItsFirstFoldersOverWhatItDidNotUse()
    {
        const auto snapshotOfOneName = [] {
            ListingBuilder builder;
            builder.addFile("a.m3u");
            return FolderSnapshot{{}, false, std::make_shared<const FolderListing>(builder.finish())};
        };
        ListingCache cache(4, 100);
        cache.keep("/shown/1", snapshotOfOneName());
        cache.keep("/shown/2", snapshotOfOneName());
        cache.searchBegins();
        for (int i = 0; i < 6; ++i)
            cache.keep("/searched/" + QByteArray::number(i), snapshotOfOneName());
        cache.searchEnds();
        QStringList kept;
        const ListingCache::KeptListings next = cache.searchBegins();
        for (auto it = next.keyBegin(); it != next.keyEnd(); ++it)
            kept << QString::fromUtf8(*it);
        kept.sort();
        QCOMPARE(kept, QStringList({"/searched/0", "/searched/1", "/searched/2", "/searched/3"}));
    }

    void undecodableFolderNameCanBeEntered()
    {
        const QByteArray folder = QFile::encodeName(m_dir->path()) + "/caf\xE9";
        const QByteArray file = folder + "/inside.m3u";
        // Qt's own clean-up cannot name them, so they go first.
        const auto removeThem = qScopeGuard([&] {
            ::unlink(file.constData());
            ::rmdir(folder.constData());
        });
        QVERIFY(::mkdir(folder.constData(), 0755) == 0);
        QVERIFY(makeFileNamed(file));
        const QStringList folders = folderNames(readAt(m_dir->path()));
        QCOMPARE(folders.size(), 1);
        QCOMPARE(encodeFileName(folders[0]), QByteArray("caf\xE9"));
        const QString decodedPath = m_dir->path() + u'/' + folders[0];
        QCOMPARE(fileNames(readAt(decodedPath)), QStringList({"inside.m3u"}));
        QCOMPARE(fileNames(*readForTheList(decodedPath)), QStringList({"inside.m3u"}));
    }

    // Every use of a folder opens it again; a fault at the open fails the use.
    void faultSeesEveryUseAndCanFail()
    {
        QStringList seen;
        setFolderFaultForTesting([&](const QString &folder, FolderStep step) {
            if (step == FolderStep::Open)
                seen << folder;
            return folder.endsWith(u"/unreadable") ? EIO : 0;
        });
        QVERIFY(QDir().mkdir(at(QStringLiteral("unreadable"))));
        readForTheList(m_dir->path());
        readForTheList(m_dir->path());
        QVERIFY(failureNumber([&] { readForTheList(at(QStringLiteral("unreadable"))); }) != 0);
        QCOMPARE(seen, QStringList({m_dir->path(), m_dir->path(), at(QStringLiteral("unreadable"))}));
    }

    // A stamp in whole seconds (ext2, network shares), in FAT's two seconds
    // or in exFAT's ten milliseconds tells nothing of its own step: a change
    // later in that step leaves it as it is. A read is trusted only when it
    // began after the coarsest step of its folder's stamp was over.
    void stampIsTrustedOnlyOnceEveryStepIsOver_data()
    {
        QTest::addColumn<long>("stampSecond");
        QTest::addColumn<long>("stampNanoseconds");
        QTest::addColumn<long>("readSecond");
        QTest::addColumn<long>("readNanoseconds");
        QTest::addColumn<bool>("racy");
        QTest::newRow("whole second, read in it") << 100L << 0L << 100L << 500'000'000L << true;
        QTest::newRow("whole second, read in the next") << 100L << 0L << 101L << 500'000'000L << true;
        QTest::newRow("whole second, read two later") << 100L << 0L << 102L << 0L << false;
        QTest::newRow("exFAT step, read 5 ms later") << 100L << 120'000'000L << 100L << 125'000'000L << true;
        QTest::newRow("exFAT step, read a second later") << 100L << 120'000'000L << 101L << 125'000'000L << true;
        QTest::newRow("fine stamp, read two seconds later") << 100L << 120'000'001L << 102L << 120'000'001L << false;
        QTest::newRow("fine stamp, read a moment short of that") << 100L << 120'000'001L << 102L << 120'000'000L << true;
        QTest::newRow("stamp in the future") << 200L << 0L << 100L << 0L << true;
    }
    void stampIsTrustedOnlyOnceEveryStepIsOver()
    {
        QFETCH(long, stampSecond);
        QFETCH(long, stampNanoseconds);
        QFETCH(long, readSecond);
        QFETCH(long, readNanoseconds);
        QFETCH(bool, racy);
        QCOMPARE(mayStillChangeUnseen(timespec{stampSecond, stampNanoseconds}, timespec{readSecond, readNanoseconds}), racy);
    }
};

QTEST_APPLESS_MAIN(TestFolderListing)
#include "tst_folderlisting.moc"
