#include "filesystem/Failure.h"
#include "filesystem/FileNames.h"
#include "reading/FolderSource.h"
#include "filesystem/OpenFolder.h"
#include "support/Descriptors.h"
#include "support/SocketFile.h"
#include "support/WalkFixture.h"

#include <QHash>
#include <QHashSeed>
#include <QScopeGuard>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

using filesystem::decodeFileName;
using filesystem::encodeFileName;

namespace {

QString decoded(const QByteArray &bytes)
{
    return decodeFileName(bytes.constData(), bytes.size());
}

bool exists(const QString &path)
{
    struct stat st;
    return ::lstat(encodeFileName(path).constData(), &st) == 0;
}

// A scratch tree made with the system calls themselves: quick for tens of
// thousands of entries, and able to hold names that are no UTF-8 and paths
// longer than the system takes, which Qt's own clean-up cannot remove.
class RawTree
{
public:
    explicit RawTree(const QString &base = QDir::tempPath())
        : m_dir(base + QStringLiteral("/tst_hostiletrees-XXXXXX"))
    {
        m_dir.setAutoRemove(false);
    }
    ~RawTree() { QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), QStringLiteral("--"), m_dir.path()}); }
    RawTree(const RawTree &) = delete;
    RawTree &operator=(const RawTree &) = delete;

    QString root() const { return QDir(m_dir.path()).canonicalPath(); }
    QString path(const QByteArray &relative) const { return root() + u'/' + decoded(relative); }
    QByteArray bytes(const QByteArray &relative) const { return encodeFileName(root()) + '/' + relative; }

    // A relative path ending in "/" is a folder, any other an empty file;
    // missing folders on the way are made.
    void add(const QByteArray &relative) const
    {
        qsizetype slash = 0;
        while ((slash = relative.indexOf('/', slash + 1)) > 0)
            ::mkdir(bytes(relative.left(slash)).constData(), 0755);
        if (!relative.endsWith('/'))
            QVERIFY(makeFileAt(AT_FDCWD, bytes(relative)));
    }

    void add(const QList<QByteArray> &relatives) const
    {
        for (const QByteArray &relative : relatives)
            add(relative);
    }

    // Removes a file or a whole folder, with no child process: a test may
    // change the tree from a reader thread.
    void remove(const QByteArray &relative) const
    {
        const auto removeEntry = [](const char *path, const struct stat *, int, FTW *) { return ::remove(path); };
        QCOMPARE(::nftw(bytes(relative).constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS), 0);
    }

    static bool makeFileAt(int folderFd, const QByteArray &name)
    {
        const int fd = ::openat(folderFd, name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        return fd >= 0 && ::close(fd) == 0;
    }

    // `levels` folders, each named `name` and holding the files `fileNames`,
    // each inside the one before, below `relative`. Made relative to open
    // folders, so the chain may outgrow any full path.
    void addChain(const QByteArray &relative, const QByteArray &name, int levels, const QByteArrayList &fileNames = {}) const
    {
        int fd = ::open(bytes(relative).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(fd >= 0);
        for (int level = 0; level < levels; ++level) {
            QVERIFY(::mkdirat(fd, name.constData(), 0755) == 0);
            const int inner = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = inner;
            QVERIFY(fd >= 0);
            for (const QByteArray &fileName : fileNames)
                QVERIFY(makeFileAt(fd, fileName));
        }
        ::close(fd);
    }

private:
    QTemporaryDir m_dir;
};

// Where a tree of tens of thousands of entries is made and removed without
// waiting on a disk: a memory-backed folder where the system has one.
QString wideTreeBase()
{
    const QFileInfo shared(QStringLiteral("/dev/shm"));
    return shared.isDir() && shared.isWritable() ? shared.filePath() : QDir::tempPath();
}

// Names of the entries opened in the watched folders since the watch began.
class OpenWatch
{
public:
    OpenWatch() : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~OpenWatch() { ::close(m_fd); }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool watch(const QByteArray &folder) { return ::inotify_add_watch(m_fd, folder.constData(), IN_OPEN) >= 0; }

    QList<QByteArray> openedNames()
    {
        QList<QByteArray> names;
        alignas(inotify_event) char buffer[16384];
        ssize_t length;
        while ((length = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char *at = buffer; at < buffer + length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                if (event->len > 0)
                    names << QByteArray(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int m_fd;
};

QStringList relativeTo(const QString &root, const QStringList &full)
{
    QStringList relative;
    for (const QString &path : full)
        relative << (path.startsWith(root + u'/') ? path.mid(root.size() + 1) : path);
    return relative;
}

QString numbered(const char *format, int number)
{
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return QString::fromLatin1(name);
}

void addNumbered(const RawTree &tree, const QByteArray &folder, const char *format, int count, bool asFolders)
{
    const int fd = ::open(tree.bytes(folder).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(fd >= 0);
    for (int i = 0; i < count; ++i) {
        const QByteArray name = numbered(format, i).toLatin1();
        QVERIFY(asFolders ? ::mkdirat(fd, name.constData(), 0755) == 0 : RawTree::makeFileAt(fd, name));
    }
    ::close(fd);
}

const QString listFullMessage = QStringLiteral("You've filled the list box. Abandoning search...");

// Puts a link to `target` in the folder's place in one step, as a race
// against the walk would.
void exchangeWithLink(const RawTree &tree, const QByteArray &folder, const QByteArray &target)
{
    const QByteArray link = tree.bytes(folder + ".link");
    QVERIFY(::symlink(target.constData(), link.constData()) == 0);
    QVERIFY(::renameat2(AT_FDCWD, tree.bytes(folder).constData(), AT_FDCWD, link.constData(), RENAME_EXCHANGE) == 0);
}

int errnoNamed(const QString &name)
{
    static const QHash<QString, int> numbers{
        {QStringLiteral("EIO"), EIO}, {QStringLiteral("EACCES"), EACCES}, {QStringLiteral("ENOENT"), ENOENT},
        {QStringLiteral("ENODEV"), ENODEV}};
    return numbers.value(name);
}

} // namespace

class TestHostileTrees : public QObject
{
    Q_OBJECT

private slots:
    void linkedFoldersAreNeverWalked_data()
    {
        QTest::addColumn<QByteArrayList>("entries");
        QTest::addColumn<QByteArrayList>("links"); // "link>target", the target as the link holds it
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("foldersVisited");
        QTest::newRow("folder links to its ancestor")
            << QByteArrayList{"s/a/b/x.m3u"} << QByteArrayList{"s/a/b/up>../..", "s/a/b/upToo.m3u>.."}
            << QStringList{"s/a/b/x.m3u"} << 3;
        QTest::newRow("two folders link to each other")
            << QByteArrayList{"s/p/l.m3u", "s/q/m.m3u"} << QByteArrayList{"s/p/toQ>../q", "s/q/toP>../p"}
            << QStringList{"s/q/m.m3u", "s/p/l.m3u"} << 3;
        QTest::newRow("folder links to the root by full path")
            << QByteArrayList{"s/a/x.m3u"} << QByteArrayList{"s/a/root>/", "s/home>/root"}
            << QStringList{"s/a/x.m3u"} << 2;
        QTest::newRow("folder links to itself")
            << QByteArrayList{"s/x.m3u"} << QByteArrayList{"s/self>."} << QStringList{"s/x.m3u"} << 1;
    }
    void linkedFoldersAreNeverWalked()
    {
        QFETCH(QByteArrayList, entries);
        QFETCH(QByteArrayList, links);
        QFETCH(QStringList, expected);
        QFETCH(int, foldersVisited);
        RawTree tree;
        tree.add(entries);
        for (const QByteArray &link : links) {
            const QByteArrayList parts = link.split('>');
            QVERIFY(::symlink(parts[1].constData(), tree.bytes(parts[0]).constData()) == 0);
        }
        Walk walk(tree.path("s"));
        QCOMPARE(walk.run(), Class1::Finished);
        QCOMPARE(relativeTo(tree.root(), walk.results()), expected);
        QCOMPARE(walk.yieldedIn.size(), foldersVisited);
        QVERIFY(walk.messages.isEmpty());
    }

    void treeTwoThousandFoldersDeep()
    {
        RawTree tree;
        tree.add("s/");
        tree.addChain("s", "d", 2000);
        const QByteArray middle = "s" + QByteArray("/d").repeated(1000);
        const QByteArray bottom = "s" + QByteArray("/d").repeated(2000);
        tree.add(middle + "/middle.m3u");
        tree.add(bottom + "/bottom.m3u");
        QVERIFY(tree.bytes(bottom + "/bottom.m3u").size() < PATH_MAX);

        Walk walk(tree.path("s"));
        QCOMPARE(walk.run(), Class1::Finished);
        QCOMPARE(walk.results(), QStringList({tree.path(bottom + "/bottom.m3u"), tree.path(middle + "/middle.m3u")}));
        QCOMPARE(walk.yieldedIn.size(), 2001);
        QCOMPARE(walk.yieldedIn.last(), tree.path(bottom));
        QCOMPARE(walk.dirList.Path(), tree.path("s"));
        QVERIFY(walk.messages.isEmpty());
    }

    // A folder swapped again and again with a link to a folder outside the
    // tree that holds subfolders and files under the same names: whatever
    // moment a search meets, nothing from the link's side is ever found.
    void folderSwappedForALinkAgainAndAgainIsNeverFollowed()
    {
        RawTree tree;
        tree.add({"s/a/b/c/d/real.m3u", "s/a/b/c/real.m3u", "s/a/b/real.m3u", "s/a/real.m3u", "s/top.m3u",
                  "o/a/b/c/d/evil.m3u", "o/a/b/c/evil.m3u", "o/a/b/evil.m3u", "o/a/evil.m3u"});
        QVERIFY(::symlink(tree.bytes("o/a").constData(), tree.bytes("s/a.link").constData()) == 0);
        std::atomic<bool> searching{true};
        std::atomic<int> swaps{0};
        std::thread swapper([&] {
            while (searching) {
                ::renameat2(AT_FDCWD, tree.bytes("s/a").constData(), AT_FDCWD, tree.bytes("s/a.link").constData(), RENAME_EXCHANGE);
                ++swaps;
            }
        });
        const auto stopSwapping = qScopeGuard([&] {
            searching = false;
            swapper.join();
        });
        Walk walk(tree.path("s"));
        for (int search = 0; search < 500; ++search) {
            walk.lstFoundFiles.Clear();
            QCOMPARE(walk.run(), Class1::Finished);
            for (const QString &found : walk.results())
                QVERIFY2(!found.contains(u"evil"), qPrintable(found));
            QVERIFY(walk.results().contains(tree.path("s/top.m3u")));
        }
        QVERIFY(swaps > 500);
    }

    // Search after search over a tree of some thousands of folders, whose
    // listings a search may take from earlier ones: each finds the same, in
    // the same order; handing folders over between threads neither tears nor
    // repeats one. Each search runs under another hash seed, as each run of
    // the program has its own: how a hash lays its entries out must not
    // matter.
    void repeatedSearchesOfALargeTreeFindTheSame()
    {
        RawTree tree(wideTreeBase());
        tree.add("s/");
        addNumbered(tree, "s", "%02d", 20, true);
        QStringList expected;
        for (int a = 19; a >= 0; --a) {
            const QByteArray outer = "s/" + numbered("%02d", a).toLatin1();
            addNumbered(tree, outer, "%02d", 20, true);
            for (int b = 19; b >= 0; --b) {
                const QByteArray inner = outer + '/' + numbered("%02d", b).toLatin1();
                addNumbered(tree, inner, "%02d", 9, true);
                for (int c = 8; c >= 0; --c) {
                    const QByteArray leaf = inner + '/' + numbered("%02d", c).toLatin1();
                    tree.add(leaf + "/f.m3u");
                    expected << tree.path(leaf + "/f.m3u");
                }
            }
        }
        Walk walk(tree.path("s"));
        for (int search = 0; search < 60; ++search) {
            QHashSeed::resetRandomGlobalSeed();
            walk.lstFoundFiles.Clear();
            walk.yieldedIn.clear();
            QCOMPARE(walk.run(), Class1::Finished);
            QCOMPARE(walk.yieldedIn.size(), 1 + 20 + 400 + 3600);
            QCOMPARE(walk.results(), expected);
        }
    }

    // Every folder is opened from its opened parent, so the length of its
    // whole path never stops the walk: folders and files deeper than the
    // system takes in one path are found, and the folder list shows them.
    void foldersPastTheFullPathLimitAreListed()
    {
        RawTree tree;
        tree.add("s/f.m3u");
        const QByteArray name(200, 'n');
        const QByteArray longFile = QByteArray(250, 'x') + ".m3u";
        constexpr int levels = 30;
        tree.addChain("s", name, levels, {"f.m3u", longFile});
        QStringList expected{tree.path("s/f.m3u")};
        QByteArray deepest = "s";
        for (int level = 0; level < levels; ++level) {
            deepest += '/' + name;
            expected = QStringList{tree.path(deepest + "/f.m3u"), tree.path(deepest + '/' + longFile)} + expected;
        }
        QVERIFY(tree.bytes(deepest).size() > PATH_MAX);

        Walk walk(tree.path("s"));
        QCOMPARE(walk.run(), Class1::Finished);
        QCOMPARE(walk.results(), expected);
        QCOMPARE(walk.yieldedIn.size(), levels + 1);
        QVERIFY(walk.messages.isEmpty());
        QVERIFY(walk.endCodes.isEmpty());
        QCOMPARE(walk.dirList.Path(), tree.path("s"));

        QVERIFY(openAndWait(walk.dirList, tree.path(deepest)));
        QCOMPARE(walk.dirList.ListCount(), 0);
        QCOMPARE(walk.filList.ListCount(), 2);
    }

    // A folder waiting for its subfolders to be read holds a descriptor: a
    // chain deep below the start folder, each level beside a sibling folder
    // the walk enters last, holds more of them than the process may open.
    // Under such a limit the walk finds all that find finds, and says
    // nothing. Run in a child process, whose limit the test sets.
    void deepChainUnderFewDescriptorsIsFoundWhole_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<int>("descriptors");
        QTest::addColumn<int>("readers");
        const int readers = reading::FolderSource::defaultReaders;
        QTest::newRow("1,500 deep, 256 descriptors") << 1500 << 1 << 256 << readers;
        // One reader claims a sibling only once the chain below it is read.
        QTest::newRow("1,500 deep, 256 descriptors, one reader") << 1500 << 1 << 256 << 1;
        QTest::newRow("past the full path limit, 64 descriptors, one reader") << 300 << 40 << 64 << 1;
    }
    void deepChainUnderFewDescriptorsIsFoundWhole()
    {
        if (qEnvironmentVariableIsSet("QUORVEL_WALK_UNDER_LIMIT")) {
            const QStringList limitReadersRoot = qEnvironmentVariable("QUORVEL_WALK_UNDER_LIMIT").split(u':');
            rlimit limit;
            QVERIFY(::getrlimit(RLIMIT_NOFILE, &limit) == 0);
            limit.rlim_cur = limitReadersRoot[0].toULong();
            QVERIFY(::setrlimit(RLIMIT_NOFILE, &limit) == 0);
            reading::FolderSource::setReaderLimit(limitReadersRoot[1].toInt());
            Walk walk(limitReadersRoot[2]);
            const int before = descriptorsOpen();
            int most = before;
            walk.atYield = [&](const QString &) { most = std::max(most, descriptorsOpen()); };
            QCOMPARE(walk.run(), Class1::Finished);
            // What the readers hold stays within half the limit.
            QVERIFY2(most - before <= int(limit.rlim_cur / 2), qPrintable(QStringLiteral("%1 more").arg(most - before)));
            std::printf("found %lld, messages %lld\n", qlonglong(walk.results().size()), qlonglong(walk.messages.size()));
            std::fflush(stdout);
            std::exit(0);
        }
        QFETCH(int, levels);
        QFETCH(int, nameLength);
        QFETCH(int, descriptors);
        QFETCH(int, readers);
        RawTree tree;
        tree.add("s/");
        int fd = ::open(tree.bytes("s").constData(), O_RDONLY | O_DIRECTORY);
        const QByteArray chain(nameLength, 'c');
        for (int level = 0; level < levels; ++level) {
            QVERIFY(fd >= 0);
            QVERIFY(::mkdirat(fd, "a", 0755) == 0 && RawTree::makeFileAt(fd, "a/p.m3u"));
            QVERIFY(::mkdirat(fd, chain.constData(), 0755) == 0);
            const int inner = ::openat(fd, chain.constData(), O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = inner;
        }
        ::close(fd);

        QProcess find;
        find.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("ulimit -n %1 && find \"$0\" -name '*.m3u' | wc -l").arg(descriptors), tree.path("s")});
        QVERIFY(find.waitForFinished(60'000));
        const int foundByFind = find.readAllStandardOutput().trimmed().toInt();
        QCOMPARE(foundByFind, levels);

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUORVEL_WALK_UNDER_LIMIT"),
                           QStringLiteral("%1:%2:%3").arg(descriptors).arg(readers).arg(tree.path("s")));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("deepChainUnderFewDescriptorsIsFoundWhole")});
        QVERIFY(child.waitForFinished(120'000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.right(2000).constData());
        const qsizetype at = output.indexOf("found ");
        QVERIFY2(at >= 0, output.right(2000).constData());
        QCOMPARE(output.mid(at, output.indexOf('\n', at) - at), QByteArray("found %1, messages 0").replace("%1", QByteArray::number(foundByFind)));
    }

    void folderWithFortyThousandSubfolders()
    {
        constexpr int count = 40000;
        RawTree tree(wideTreeBase());
        tree.add("s/top.m3u");
        addNumbered(tree, "s", "f%05d", count, true);
        tree.add("s/f12345/inside.m3u");

        Walk walk(tree.path("s"));
        QCOMPARE(walk.dirList.ListCount(), count);
        QCOMPARE(walk.dirList.List(count - 1), tree.path("s/f39999"));
        QCOMPARE(walk.run(), Class1::Finished);

        QCOMPARE(walk.yieldedIn.size(), count + 1);
        QCOMPARE(walk.yieldedIn.first(), tree.path("s"));
        for (int i = 0; i < count; ++i) {
            if (walk.yieldedIn[count - i] != tree.path("s/" + numbered("f%05d", i).toLatin1()))
                QFAIL(qPrintable(QStringLiteral("visit %1 was %2").arg(count - i).arg(walk.yieldedIn[count - i])));
        }
        QCOMPARE(walk.results(), QStringList({tree.path("s/f12345/inside.m3u"), tree.path("s/top.m3u")}));
        QCOMPARE(walk.dirList.Path(), tree.path("s"));
    }

    void folderWithFortyThousandMatchesFillsTheList()
    {
        constexpr int count = 40000;
        RawTree tree(wideTreeBase());
        tree.add("s/");
        addNumbered(tree, "s", "f%05d.m3u", count, false);

        Walk walk(tree.path("s"));
        QCOMPARE(walk.filList.ListCount(), count);
        QCOMPARE(walk.filList.List(count - 1), QStringLiteral("f39999.m3u"));
        QCOMPARE(walk.run(), Class1::Abandoned);

        QCOMPARE(walk.messages.size(), 1);
        QCOMPARE(walk.messages[0].text, listFullMessage);
        QVERIFY(walk.endCodes.isEmpty());
        QCOMPARE(walk.lstFoundFiles.ListCount(), browser::ListBox::defaultCapacity);
        QCOMPARE(walk.lstFoundFiles.List(0), tree.path("s/f00000.m3u"));
        QCOMPARE(walk.lstFoundFiles.List(32766), tree.path("s/f32766.m3u"));
        QCOMPARE(walk.lstFoundFiles.List(32767), QString());
        QCOMPARE(walk.filList.ListCount(), count);
    }

    void awkwardNamesComeBackAsTheBytesOnDisk_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("expected");
        auto same = [](const char *tag, const char *name) {
            QTest::newRow(tag) << QByteArray(name) << QString::fromUtf8(name);
        };
        QTest::newRow("255 bytes") << QByteArray(251, 'a') + ".m3u" << QString(251, u'a') + QStringLiteral(".m3u");
        QTest::newRow("255 bytes of two-byte characters")
            << QByteArray("\xC3\xA9").repeated(125) + "x.m3u" << QString(125, u'é') + QStringLiteral("x.m3u");
        same("blanks", " blank first and  two inside.m3u");
        same("newline", "line\nbreak.m3u");
        same("tab and control character", "tab\tand\x01.m3u");
        same("star", "*.m3u");
        same("question mark", "?.m3u");
        same("brackets", "[ab].m3u");
        same("semicolon", "a;b.m3u");
        same("leading dash", "-rf.m3u");
        same("only dashes", "--.m3u");
        same("backslash", "back\\slash.m3u");
        same("four-byte character", "\xF0\x9F\x8E\xB5.m3u");
        // Each byte that starts no well-formed sequence stands alone.
        auto escaped = [](const char *tag, const QByteArray &name, std::initializer_list<unsigned char> strays, const char *rest) {
            QString expected;
            for (unsigned char byte : strays)
                expected += QChar(char16_t(0xDC00 + byte));
            QTest::newRow(tag) << name << expected + QString::fromUtf8(rest);
        };
        escaped("stray byte before good ones", "\xE9t\xC3\xA9.m3u", {0xE9}, "t\xC3\xA9.m3u");
        escaped("sequence cut short", "\xE2\x82.m3u", {0xE2, 0x82}, ".m3u");
        escaped("overlong slash", "\xC0\xAF.m3u", {0xC0, 0xAF}, ".m3u");
        escaped("encoded surrogate", "\xED\xB2\x80.m3u", {0xED, 0xB2, 0x80}, ".m3u");
        escaped("past the last code point", "\xF4\x90\x80\x80.m3u", {0xF4, 0x90, 0x80, 0x80}, ".m3u");
    }

    // Each name as a file of the start folder and as a folder that the walk
    // must enter.
    void awkwardNamesComeBackAsTheBytesOnDisk()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, expected);
        QCOMPARE(decoded(name), expected);
        RawTree tree;
        tree.add({"s/" + name, "s/dirs/" + name + "/in.m3u", "s/dirs/" + name + "/other.txt"});

        Walk walk(tree.path("s"));
        QCOMPARE(walk.run(), Class1::Finished);
        const QStringList results = walk.results();
        QCOMPARE(results, QStringList({tree.root() + "/s/dirs/" + expected + "/in.m3u", tree.root() + "/s/" + expected}));
        QCOMPARE(encodeFileName(results[0]), tree.bytes("s/dirs/" + name + "/in.m3u"));
        QCOMPARE(encodeFileName(results[1]), tree.bytes("s/" + name));
        QVERIFY(exists(results[0]));
        QVERIFY(exists(results[1]));
        QVERIFY(walk.messages.isEmpty());
    }

    void specialFilesAreNeverListedNorOpened_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"fifo", "socket", "character device", "link to a fifo", "link to a socket", "link to /dev/null"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void specialFilesAreNeverListedNorOpened()
    {
        QFETCH(QString, kind);
        if (kind == u"character device" && ::geteuid() != 0)
            QSKIP("making a device node takes root");
        RawTree tree;
        tree.add({"s/real.m3u", "s/inner/", "s/sub/real.m3u", "s/sub/inner/"});
        const QList<QByteArray> folders{"s", "s/sub"};
        for (const QByteArray &folder : folders) {
            const QByteArray special = tree.bytes(folder + "/special.m3u");
            const QByteArray target = tree.bytes(folder + "/inner/target");
            if (kind == u"fifo")
                QVERIFY(::mkfifo(special.constData(), 0644) == 0);
            else if (kind == u"socket")
                QVERIFY(makeSocket(special));
            else if (kind == u"character device") // what /dev/null is
                QVERIFY(::mknod(special.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0);
            else if (kind == u"link to a fifo")
                QVERIFY(::mkfifo(target.constData(), 0644) == 0 && ::symlink(target.constData(), special.constData()) == 0);
            else if (kind == u"link to a socket")
                QVERIFY(makeSocket(target) && ::symlink(target.constData(), special.constData()) == 0);
            else
                QVERIFY(::symlink("/dev/null", special.constData()) == 0);
        }
        OpenWatch opened;
        for (const char *folder : {"s", "s/inner", "s/sub", "s/sub/inner"})
            QVERIFY(opened.watch(tree.bytes(folder)));

        Walk walk(tree.path("s"), QStringLiteral("*"));
        QCOMPARE(walk.run(), Class1::Finished);
        QCOMPARE(relativeTo(tree.root(), walk.results()), QStringList({"s/sub/real.m3u", "s/real.m3u"}));
        QVERIFY(walk.messages.isEmpty());
        const QList<QByteArray> special{"special.m3u", "target"};
        auto openedSpecial = [&] {
            const QList<QByteArray> names = opened.openedNames();
            return names.contains(special[0]) || names.contains(special[1]);
        };
        QVERIFY(!openedSpecial());

        // The watch does see an open of a special file where one can be opened.
        const int fd = ::open(tree.bytes("s/special.m3u").constData(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0 && !kind.contains(u"/dev/null")) {
            ::close(fd);
            QVERIFY(openedSpecial());
        }
    }

    // The tree changes at the yield of a chosen folder. Undisturbed, the walk
    // visits s, s/c, s/b, s/b/deep, s/a and finds c/x, b/deep/d, a/old, top.
    // Each folder is read once, when the walk comes to it (here no thread
    // reads ahead, so that moment is known): what the walk reports of a
    // folder is what it held then, as it was at the search or later. Nothing
    // ends the walk: a folder that cannot be opened is left out, and the
    // walk ends on the start folder. No link is ever followed, also one put
    // in the place of a folder above the walk: the folder o and its like-
    // named subfolders, where such a link points, are never read.
    void treeChangingDuringTheWalk_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("atYieldIn");
        // "+path" makes a file, or a folder with "/"; "-path" removes;
        // "~path" exchanges the folder with a link to the folder o outside.
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<QStringList>("expected");
        auto row = [](const char *tag, const char *at, const char *change, const QStringList &expected,
                      const char *start = "s") {
            QTest::newRow(tag) << QByteArray(start) << QByteArray(at) << QByteArray(change) << expected;
        };
        const QStringList whole{"s/c/x.m3u", "s/b/deep/d.m3u", "s/a/old.m3u", "s/top.m3u"};
        row("file appears in a folder not yet read", "s/c", "+s/a/new.m3u",
            {"s/c/x.m3u", "s/b/deep/d.m3u", "s/a/new.m3u", "s/a/old.m3u", "s/top.m3u"});
        row("file vanishes from a folder not yet read", "s/c", "-s/a/old.m3u", {"s/c/x.m3u", "s/b/deep/d.m3u", "s/top.m3u"});
        row("folder appears in a folder not yet read", "s/c", "+s/b/new/n.m3u",
            {"s/c/x.m3u", "s/b/new/n.m3u", "s/b/deep/d.m3u", "s/a/old.m3u", "s/top.m3u"});
        row("folder vanishes from a folder not yet read", "s/c", "-s/b/deep", {"s/c/x.m3u", "s/a/old.m3u", "s/top.m3u"});
        row("file appears in the start folder after its read", "s/c", "+s/late.m3u", whole);
        row("file vanishes from the start folder after its read", "s/c", "-s/top.m3u", whole);
        row("file appears in a leaf during its own yield: read before it", "s/c", "+s/c/late.m3u", whole);
        row("file vanishes from a leaf during its own yield: read before it", "s/c", "-s/c/x.m3u", whole);
        row("folder appears in a counted folder after the unvisited ones", "s/c", "+s/bb/n.m3u", whole);
        row("leaf removed while the walk is inside it", "s/c", "-s/c", whole);
        row("start folder without subfolders removed during its yield", "s/c", "-s/c", {"s/c/x.m3u"}, "s/c");
        row("folder removed while the walk is inside it, subfolders left", "s/b", "-s/b",
            {"s/c/x.m3u", "s/a/old.m3u", "s/top.m3u"});
        row("folder removed while the walk is below it", "s/b/deep", "-s/b", whole);
        row("start folder removed while the walk is below it", "s/c", "-s", {"s/c/x.m3u", "s/top.m3u"});
        // A change before the unvisited subfolders of a counted folder must
        // not shift them: each counted subfolder is walked once.
        row("unvisited folder vanishes from a counted folder", "s/c", "-s/a",
            {"s/c/x.m3u", "s/b/deep/d.m3u", "s/top.m3u"});
        row("folder appears in a counted folder before the unvisited ones", "s/c", "+s/0new/n.m3u", whole);
        row("link exchanged for a folder not yet entered", "s/c", "~s/b", {"s/c/x.m3u", "s/a/old.m3u", "s/top.m3u"});
        row("link exchanged for the folder the walk returns to", "s/b/deep", "~s/b", whole);
        row("link exchanged for the start folder while the walk is below it", "s/c", "~s", whole);
        row("link exchanged for a folder two above the walk", "s/b/deep", "~s", whole);
    }
    void treeChangingDuringTheWalk()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, atYieldIn);
        QFETCH(QByteArray, change);
        QFETCH(QStringList, expected);
        RawTree tree;
        tree.add({"s/top.m3u", "s/a/old.m3u", "s/b/deep/d.m3u", "s/c/x.m3u", "o/evil.m3u", "o/deep/evil.m3u",
                  "o/a/evil.m3u", "o/b/deep/evil.m3u", "o/c/evil.m3u"});

        reading::FolderSource::setReaderLimit(0);
        const auto readersBack = qScopeGuard([] { reading::FolderSource::setReaderLimit(reading::FolderSource::defaultReaders); });
        Walk walk(tree.path(start));
        bool changed = false;
        walk.atYield = [&](const QString &folder) {
            if (changed || folder != tree.path(atYieldIn))
                return;
            changed = true;
            const QByteArray target = change.mid(1);
            if (change.startsWith('-'))
                tree.remove(target);
            else if (change.startsWith('~'))
                exchangeWithLink(tree, target, tree.bytes("o"));
            else
                tree.add(target);
        };
        QCOMPARE(walk.run(), Class1::Finished);
        QVERIFY(changed);
        QCOMPARE(relativeTo(tree.root(), walk.results()), expected);
        QVERIFY(walk.messages.isEmpty());
        QVERIFY(walk.endCodes.isEmpty());
        QCOMPARE(walk.dirList.Path(), tree.path(start));
        QCOMPARE(walk.filList.Path(), walk.dirList.Path());
    }

    // A subfolder that cannot be opened or read at the moment it is read is
    // left out silently; the walk goes on and keeps what it found. "open"
    // changes the tree or fails just before the folder is opened, "read"
    // fails the read after the open. A real folder put under the name is
    // what the name holds then, and is searched as such.
    void folderFailingAsTheWalkEntersIt_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("expected");
        const QStringList withoutB{"s/c/x.m3u", "s/a/old.m3u", "s/top.m3u"};
        QTest::newRow("removed before the open") << QByteArray("s/b") << "open: remove" << withoutB;
        QTest::newRow("link put in its place before the open") << QByteArray("s/b") << "open: link" << withoutB;
        QTest::newRow("other folder put in its place before the open")
            << QByteArray("s/b") << "open: other"
            << QStringList{"s/c/x.m3u", "s/b/deep/evil.m3u", "s/b/evil.m3u", "s/a/old.m3u", "s/top.m3u"};
        QTest::newRow("i/o error on open") << QByteArray("s/b") << "open: EIO" << withoutB;
        QTest::newRow("private on open") << QByteArray("s/b") << "open: EACCES" << withoutB;
        QTest::newRow("gone on open") << QByteArray("s/b") << "open: ENOENT" << withoutB;
        QTest::newRow("volume gone on open") << QByteArray("s/b") << "open: ENODEV" << withoutB;
        QTest::newRow("i/o error on read") << QByteArray("s/b") << "read: EIO" << withoutB;
        QTest::newRow("refused on read though access allows") << QByteArray("s/b") << "read: EACCES" << withoutB;
        QTest::newRow("deep leaf fails on read") << QByteArray("s/b/deep") << "read: EIO"
                                                << QStringList{"s/c/x.m3u", "s/a/old.m3u", "s/top.m3u"};
        QTest::newRow("last visited folder fails on open") << QByteArray("s/a") << "open: EIO"
                                                          << QStringList{"s/c/x.m3u", "s/b/deep/d.m3u", "s/top.m3u"};
    }
    void folderFailingAsTheWalkEntersIt()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QString, how);
        QFETCH(QStringList, expected);
        RawTree tree;
        tree.add({"s/top.m3u", "s/a/old.m3u", "s/b/deep/d.m3u", "s/c/x.m3u", "o/evil.m3u", "o/deep/evil.m3u"});
        const QString when = how.section(u':', 0, 0);
        const QString what = how.section(u':', 1).trimmed();

        Walk walk(tree.path("s"));
        // Set after the fixture, so the reads the walk's search makes meet
        // it; called on whichever thread reads the folder.
        std::atomic<int> faults{0};
        filesystem::setFolderFaultForTesting([&](const QString &path, filesystem::FolderStep step) {
            const bool itsStep = (when == u"open") == (step == filesystem::FolderStep::Open);
            if (path != tree.path(folder) || !itsStep || faults++ > 0)
                return 0;
            if (what.startsWith(u'E'))
                return errnoNamed(what);
            if (what == u"remove")
                tree.remove(folder);
            else if (what == u"link")
                exchangeWithLink(tree, folder, tree.bytes("o"));
            else
                ::renameat2(AT_FDCWD, tree.bytes(folder).constData(), AT_FDCWD, tree.bytes("o").constData(), RENAME_EXCHANGE);
            return 0;
        });
        QCOMPARE(walk.run(), Class1::Finished);
        QCOMPARE(faults.load(), 1);
        QCOMPARE(relativeTo(tree.root(), walk.results()), expected);
        QVERIFY(walk.messages.isEmpty());
        QVERIFY(walk.endCodes.isEmpty());
        QCOMPARE(walk.dirList.Path(), tree.path("s"));
        QCOMPARE(walk.filList.Path(), tree.path("s"));
    }

    // A failed read is not kept: once the folder reads again, the next
    // search finds what it holds.
    void folderThatFailedIsReadAgainNextSearch()
    {
        RawTree tree;
        tree.add({"s/top.m3u", "s/b/in.m3u"});
        bool failing = true;
        filesystem::setFolderFaultForTesting([&](const QString &path, filesystem::FolderStep step) {
            return failing && path == tree.path("s/b") && step == filesystem::FolderStep::Read ? EIO : 0;
        });
        {
            Walk walk(tree.path("s"));
            QCOMPARE(walk.run(), Class1::Finished);
            QCOMPARE(relativeTo(tree.root(), walk.results()), QStringList{"s/top.m3u"});
        }
        failing = false;
        Walk again(tree.path("s"));
        QCOMPARE(again.run(), Class1::Finished);
        QCOMPARE(relativeTo(tree.root(), again.results()), QStringList({"s/b/in.m3u", "s/top.m3u"}));
    }

    // A chmod changes the folder's own change time, not its parent's, so the
    // parent's kept listing still offers the folder: the second search meets
    // the refusal on entering it. Root may open any folder, so there the open
    // is refused as it would be for a user.
    void folderMadePrivateBetweenTwoSearches()
    {
        RawTree tree;
        tree.add({"s/top.m3u", "s/b/in.m3u", "s/c/x.m3u"});
        Walk walk(tree.path("s"));
        QCOMPARE(walk.run(), Class1::Finished);
        QCOMPARE(relativeTo(tree.root(), walk.results()), QStringList({"s/c/x.m3u", "s/b/in.m3u", "s/top.m3u"}));

        QVERIFY(::chmod(tree.bytes("s/b").constData(), 0) == 0);
        const auto restore = qScopeGuard([&] { ::chmod(tree.bytes("s/b").constData(), 0755); });
        if (::geteuid() == 0) {
            filesystem::setFolderFaultForTesting([&](const QString &path, filesystem::FolderStep step) {
                return path == tree.path("s/b") && step == filesystem::FolderStep::Open ? EACCES : 0;
            });
        }
        walk.lstFoundFiles.Clear();
        QCOMPARE(walk.run(), Class1::Finished);
        QCOMPARE(relativeTo(tree.root(), walk.results()), QStringList({"s/c/x.m3u", "s/top.m3u"}));
        QVERIFY(walk.messages.isEmpty());
        QVERIFY(walk.endCodes.isEmpty());
    }

    // The kernel's own folders can refuse a read that access() allows, as
    // /proc/1/map_files does for a process without the right capability.
    void kernelFolderRefusingItsReadIsSkipped()
    {
        const QByteArray refusing = "/proc/1/map_files";
        DIR *dir = ::opendir(refusing.constData());
        if (!dir)
            QSKIP("/proc/1/map_files cannot be opened here");
        errno = 0;
        while (::readdir(dir)) {
        }
        const bool refused = errno == EACCES; // after "." and ".."
        ::closedir(dir);
        if (!refused || ::access(refusing.constData(), R_OK | X_OK) != 0)
            QSKIP("/proc/1/map_files is not refused on read here");

        Walk walk(QStringLiteral("/proc/1"));
        QCOMPARE(walk.run(), Class1::Finished);
        QVERIFY(walk.yieldedIn.size() > 1);
        QVERIFY(!walk.yieldedIn.contains(QString::fromLatin1(refusing)));
        QVERIFY(walk.messages.isEmpty());
        QVERIFY(walk.endCodes.isEmpty());
        QCOMPARE(walk.dirList.Path(), QStringLiteral("/proc/1"));
    }
};

QTEST_MAIN(TestHostileTrees)
#include "tst_hostiletrees.moc"
