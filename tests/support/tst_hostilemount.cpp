/*
 * Checks the HostileMount helper against real POSIX calls. It must serve the tree it is given, its
 * per-folder behaviours must act only on their own folder, and its open and listing counters must
 * follow the calls made. The behaviours are stalls held until release or a time limit, late
 * failures with a chosen errno, future or changing times, endless listings and slow look-ups.
 * Blocking calls run on a CallOnThread so the test thread can poll waiting() and then release the
 * folder. Scope guards release stalls on any early return so that those threads can still be
 * joined. The whole case is skipped when no mount can be made.
 */
#include "support/HostileMount.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <functional>
#include <optional>
#include <thread>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Reads a folder to its end, rewinding `rewinds` times on the way; 0, or the
// errno of the call that failed.
int listFolder(const QString &path, int rewinds = 0)
{
    // A failed opendir reports through errno, which is returned as it stands.
    DIR *dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir)
        return errno;
    int error = 0;
    // Makes rewinds + 1 full passes and stops after the first pass that fails. For example,
    // rewinds 2 gives three readings of the folder.
    for (int listing = 0; listing <= rewinds && error == 0; ++listing) {
        if (listing > 0)
            ::rewinddir(dir);
        // readdir returns null both at the end of the folder and on error. Only errno, cleared
        // beforehand, tells the two apart.
        errno = 0;
        while (::readdir(dir)) {
        }
        error = errno;
    }
    ::closedir(dir);
    return error;
}

int statPath(const QString &path, struct stat *status = nullptr)
{
    struct stat local;
    // Without a caller's buffer the result goes into a local one, so callers that want only the
    // errno need not pass one.
    return ::stat(QFile::encodeName(path).constData(), status ? status : &local) == 0 ? 0 : errno;
}

// "list" reads the folder at `path`, "stat" looks it up, "stat inside"
// looks up a file in it.
std::function<int()> callOn(const QString &operation, const QString &path)
{
    if (operation == u"stat")
        return [path] { return statPath(path); };
    if (operation == u"stat inside")
        return [path] { return statPath(path + "/inner.m3u"); };
    // Any other operation name, "list" included, reads the folder.
    return [path] { return listFolder(path); };
}

// One blocking POSIX call on a thread of its own, so that the test's thread
// can watch it being held.
class CallOnThread
{
public:
    explicit CallOnThread(std::function<int()> call)
        : m_thread([this, call] {
            m_result = call();
            // The release store pairs with the acquire load in done(), so m_result is visible once
            // done() returns true.
            m_done.store(true, std::memory_order_release);
        })
    {
    }
    // Joining blocks until the call returns, so a held call must be released before the object is
    // destroyed.
    ~CallOnThread() { m_thread.join(); }

    bool done() const { return m_done.load(std::memory_order_acquire); }
    // Only once done().
    int result() const { return m_result; }

private:
    std::atomic<bool> m_done{false};
    int m_result = 0;
    // Declared last, so the thread starts only after m_done and m_result have been initialised.
    std::thread m_thread;
};

qint64 elapsedMsOf(const std::function<int()> &call)
{
    QElapsedTimer timer;
    timer.start();
    call();
    return timer.elapsed();
}

time_t timeField(const struct stat &status, const QString &field)
{
    // Any field name other than "mtime" reads ctime.
    return field == u"mtime" ? status.st_mtim.tv_sec : status.st_ctim.tv_sec;
}

// A stalled call, and an operation on the folder that it holds.
void addStallRows()
{
    // Each row pairs the call the mount is told to hold with an operation on that folder that is
    // expected to reach it.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("operation");
    QTest::newRow("opendir, listing") << "opendir" << "list";
    QTest::newRow("readdir, listing") << "readdir" << "list";
    QTest::newRow("getattr, stat") << "getattr" << "stat";
    QTest::newRow("getattr, listing") << "getattr" << "list";
    QTest::newRow("getattr, stat of a file inside") << "getattr" << "stat inside";
}

void addTimeFieldRows()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("mtime") << "mtime";
    QTest::newRow("ctime") << "ctime";
}

} // namespace

class TestHostileMount : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // An empty reason means a mount can be made here.
        if (const QString reason = HostileMount::unavailableReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
    }

    void treeIsServed_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("isFolder");
        QTest::newRow("folder") << "music" << true;
        QTest::newRow("file") << "music/a.m3u" << false;
        QTest::newRow("folder implied by a file") << "music/deep" << true;
        QTest::newRow("file deep down") << "music/deep/b.m3u" << false;
        QTest::newRow("folder named only for a behaviour") << "future" << true;
    }

    void treeIsServed()
    {
        QFETCH(QString, entry);
        QFETCH(bool, isFolder);
        // "future" is absent from the tree list. Naming it only among the behaviours must still
        // serve it as a folder.
        HostileMount mount({"music/", "music/a.m3u", "music/deep/b.m3u"}, {{"future", QJsonObject{{"times", "future"}}}});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        struct stat status;
        QCOMPARE(statPath(mount.path(entry), &status), 0);
        QCOMPARE(S_ISDIR(status.st_mode), isFolder);
        QCOMPARE(S_ISREG(status.st_mode), !isFolder);
    }

    void listingGivesNamesWithTheirTypes()
    {
        HostileMount mount({"music/a.m3u", "music/b.m3u", "music/deep/"});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        DIR *dir = ::opendir(QFile::encodeName(mount.path("music")).constData());
        QVERIFY(dir);
        const auto closeAtExit = qScopeGuard([dir] { ::closedir(dir); });
        QMap<QString, int> types;
        while (const dirent *entry = ::readdir(dir))
            types.insert(QFile::decodeName(entry->d_name), entry->d_type);
        // Listing is expected to give "." and "..", with the right d_type for each entry, so a
        // reader can tell files from folders without a stat.
        const QMap<QString, int> expected{{".", DT_DIR}, {"..", DT_DIR}, {"a.m3u", DT_REG}, {"b.m3u", DT_REG}, {"deep", DT_DIR}};
        QCOMPARE(types, expected);
    }

    void missingEntryIsNotFound()
    {
        HostileMount mount({"music/"});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        QCOMPARE(statPath(mount.path("music/none.m3u")), ENOENT);
    }

    void stallHoldsUntilReleased_data() { addStallRows(); }

    void stallHoldsUntilReleased()
    {
        QFETCH(QString, call);
        QFETCH(QString, operation);
        HostileMount mount({"held/inner.m3u"}, {{"held", QJsonObject{{"stall", call}}}});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        CallOnThread held(callOn(operation, mount.path("held")));
        // A failed check must not leave the thread held for the stall's minute.
        const auto releaseAtExit = qScopeGuard([&] { mount.release("held"); });
        // Waits until the call is held inside the mount, not merely started on its thread.
        QTRY_COMPARE(mount.waiting("held"), 1);
        QVERIFY(!held.done());
        mount.release("held");
        QTRY_VERIFY(held.done());
        QCOMPARE(held.result(), 0);
        QCOMPARE(mount.waiting("held"), 0);
        // A fresh call is expected to succeed at once, with no new hold after the release.
        QCOMPARE(callOn(operation, mount.path("held"))(), 0);
    }

    void heldFolderHoldsNothingElse_data() { addStallRows(); }

    void heldFolderHoldsNothingElse()
    {
        QFETCH(QString, call);
        QFETCH(QString, operation);
        HostileMount mount({"held/inner.m3u", "free/inner.m3u"}, {{"held", QJsonObject{{"stall", call}}}});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        CallOnThread held(callOn(operation, mount.path("held")));
        const auto releaseAtExit = qScopeGuard([&] { mount.release("held"); });
        QTRY_COMPARE(mount.waiting("held"), 1);
        // Every operation on the sibling folder, and the listing of the root below, must finish
        // while the held call is still blocked.
        for (const char *other : {"list", "stat", "stat inside"})
            QCOMPARE(callOn(other, mount.path("free"))(), 0);
        QCOMPARE(listFolder(mount.root()), 0);
        QVERIFY(!held.done());
    }

    void stallEndsAtItsLimit_data() { addStallRows(); }

    void stallEndsAtItsLimit()
    {
        QFETCH(QString, call);
        QFETCH(QString, operation);
        // A half-second stall. The 400 ms bound leaves slack for timer granularity below that
        // limit.
        HostileMount mount({"held/inner.m3u"}, {{"held", QJsonObject{{"stall", call}, {"seconds", 0.5}}}});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        int result = -1;
        // The lambda stores the call's result and also returns it, because elapsedMsOf discards
        // what the call returns.
        QVERIFY(elapsedMsOf([&] { return result = callOn(operation, mount.path("held"))(); }) >= 400);
        QCOMPARE(result, 0);
    }

    void releaseEndsOnlyThatFolder_data()
    {
        QTest::addColumn<QString>("released");
        QTest::addColumn<QString>("stillHeld");
        QTest::newRow("inner, outer held") << "outer/inner" << "outer";
        QTest::newRow("outer, inner held") << "outer" << "outer/inner";
        // A name with a space, a non-ASCII letter and a percent sign must be matched as the same
        // folder both in the behaviours and in release().
        QTest::newRow("odd name, plain held") << "outer/with space é%" << "outer";
    }

    void releaseEndsOnlyThatFolder()
    {
        QFETCH(QString, released);
        QFETCH(QString, stillHeld);
        // Held when opened: a held listing would also hold look-ups of the
        // names in it, and so the way to the inner folder.
        const QJsonObject stall{{"stall", "opendir"}};
        // No tree entries are given. Both folders exist only through the behaviours, and "outer"
        // is implied by "outer/inner".
        HostileMount mount({}, {{released, stall}, {stillHeld, stall}});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        CallOnThread first(callOn("list", mount.path(released)));
        CallOnThread second(callOn("list", mount.path(stillHeld)));
        const auto releaseAtExit = qScopeGuard([&] {
            mount.release(released);
            mount.release(stillHeld);
        });
        QTRY_COMPARE(mount.waiting(released), 1);
        QTRY_COMPARE(mount.waiting(stillHeld), 1);
        mount.release(released);
        QTRY_VERIFY(first.done());
        QCOMPARE(first.result(), 0);
        // The other folder is still held after the first one is released.
        QCOMPARE(mount.waiting(stillHeld), 1);
        QVERIFY(!second.done());
    }

    void failLate_data()
    {
        QTest::addColumn<QJsonValue>("failure");
        QTest::addColumn<bool>("released");
        QTest::addColumn<int>("error");
        QTest::newRow("EIO on release") << QJsonValue("EIO") << true << EIO;
        QTest::newRow("EIO when its time is up") << QJsonValue("EIO") << false << EIO;
        QTest::newRow("EACCES on release") << QJsonValue("EACCES") << true << EACCES;
        QTest::newRow("ESTALE when its time is up") << QJsonValue("ESTALE") << false << ESTALE;
        // A bare true instead of an errno name is expected to fail with EIO.
        QTest::newRow("EIO unnamed") << QJsonValue(true) << true << EIO;
    }

    void failLate()
    {
        QFETCH(QJsonValue, failure);
        QFETCH(bool, released);
        QFETCH(int, error);
        // Released rows end well inside a 60 s limit by calling release(). The other rows let a
        // 0.5 s limit run out.
        const double seconds = released ? 60 : 0.5;
        HostileMount mount({"late/a.m3u"}, {{"late", QJsonObject{{"fail_late", failure}, {"seconds", seconds}}}});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        QElapsedTimer timer;
        timer.start();
        CallOnThread listing(callOn("list", mount.path("late")));
        const auto releaseAtExit = qScopeGuard([&] { mount.release("late"); });
        if (released) {
            QTRY_COMPARE(mount.waiting("late"), 1);
            QVERIFY(!listing.done());
            mount.release("late");
        }
        QTRY_VERIFY(listing.done());
        QCOMPARE(listing.result(), error);
        // One open and one listing show that the failure came after the folder was opened and its
        // listing had begun.
        QCOMPARE(mount.opened("late"), 1);
        QCOMPARE(mount.listed("late"), 1);
        if (!released)
            QVERIFY(timer.elapsed() >= 400);
    }

    void timesLieAnHourAhead_data() { addTimeFieldRows(); }

    void timesLieAnHourAhead()
    {
        QFETCH(QString, field);
        HostileMount mount({}, {{"future", QJsonObject{{"times", "future"}}}});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        struct stat status;
        QCOMPARE(statPath(mount.path("future"), &status), 0);
        // At least 3000 s ahead, somewhat below the hour the behaviour is named for.
        QVERIFY(timeField(status, field) >= std::time(nullptr) + 3000);
    }

    // An entry added while mounted is listed from then on; the folder that
    // holds it keeps its times, and so its whole stamp.
    void addedEntryIsListedUnderUnchangedTimes_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("file") << "music/b.m3u";
        QTest::newRow("folder") << "music/new/";
        QTest::newRow("file in a new folder") << "music/new/c.m3u";
    }

    void addedEntryIsListedUnderUnchangedTimes()
    {
        QFETCH(QString, entry);
        HostileMount mount({"music/a.m3u"});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        struct stat before;
        QCOMPARE(statPath(mount.path("music"), &before), 0);
        QVERIFY(mount.add(entry));
        struct stat after;
        QCOMPARE(statPath(mount.path("music"), &after), 0);
        // The same inode and identical seconds and nanoseconds. Pointers to members let one loop
        // check mtime and ctime alike.
        QCOMPARE(after.st_ino, before.st_ino);
        for (const auto time : {&stat::st_mtim, &stat::st_ctim}) {
            QCOMPARE((after.*time).tv_sec, (before.*time).tv_sec);
            QCOMPARE((after.*time).tv_nsec, (before.*time).tv_nsec);
        }
        QCOMPARE(QFileInfo(mount.path(entry)).isDir(), entry.endsWith(u'/'));
        QDir music(mount.path("music"));
        // Section 1 is the first name below "music", so "music/new/c.m3u" gives "new", which must
        // now be listed.
        QVERIFY(music.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).contains(entry.section(u'/', 1, 1)));
    }

    void timesChangeOnEveryLook_data() { addTimeFieldRows(); }

    void timesChangeOnEveryLook()
    {
        QFETCH(QString, field);
        HostileMount mount({}, {{"restless", QJsonObject{{"times", "changing"}}}});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        QSet<time_t> seen;
        for (int look = 0; look < 3; ++look) {
            struct stat status;
            QCOMPARE(statPath(mount.path("restless"), &status), 0);
            seen.insert(timeField(status, field));
        }
        // Three looks must give three distinct seconds values, so each look has to move the time
        // by at least a whole second.
        QCOMPARE(seen.size(), 3);
    }

    void endlessListingKeepsGivingNewNames()
    {
        HostileMount mount({}, {{"endless", QJsonObject{{"endless", true}}}});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        DIR *dir = ::opendir(QFile::encodeName(mount.path("endless")).constData());
        QVERIFY(dir);
        const auto closeAtExit = qScopeGuard([dir] { ::closedir(dir); });
        QSet<QString> names;
        // Far more entries than one batch of readdir would give, so the listing must go on across
        // many batches.
        constexpr int wanted = 5000;
        for (int read = 0; read < wanted; ++read) {
            const dirent *entry = ::readdir(dir);
            QVERIFY2(entry, "the listing ended");
            QCOMPARE(int(entry->d_type), int(DT_REG));
            names.insert(QFile::decodeName(entry->d_name));
        }
        QCOMPARE(names.size(), wanted);
        // Many batches, one listing: each went on from the kernel's offset.
        QCOMPARE(mount.listed("endless"), 1);
        struct stat status;
        // A name taken from the endless listing must also look up as a regular file.
        QCOMPARE(statPath(mount.path("endless/" + *names.constBegin()), &status), 0);
        QVERIFY(S_ISREG(status.st_mode));
    }

    void slowGetattr_data()
    {
        QTest::addColumn<QString>("slowFolder");
        QTest::addColumn<QString>("looked");
        // Slowness set on "." is expected to reach a file two levels down, and slowness on "music"
        // a file below its subfolder.
        QTest::newRow("everywhere, a file") << "." << "music/a.m3u";
        QTest::newRow("the folder itself") << "music" << "music";
        QTest::newRow("below the folder") << "music" << "music/deep/b.m3u";
    }

    void slowGetattr()
    {
        QFETCH(QString, slowFolder);
        QFETCH(QString, looked);
        HostileMount mount({"music/a.m3u", "music/deep/b.m3u"}, {{slowFolder, QJsonObject{{"slow_getattr", 0.5}}}});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        int result = -1;
        QVERIFY(elapsedMsOf([&] { return result = statPath(mount.path(looked)); }) >= 400);
        QCOMPARE(result, 0);
    }

    void countsFollowOpensAndListings_data()
    {
        QTest::addColumn<int>("opens");
        QTest::addColumn<int>("rewinds");
        QTest::newRow("listed once") << 1 << 0;
        QTest::newRow("opened twice") << 2 << 0;
        QTest::newRow("rewound once") << 1 << 1;
        QTest::newRow("opened twice, rewound twice each") << 2 << 2;
    }

    void countsFollowOpensAndListings()
    {
        QFETCH(int, opens);
        QFETCH(int, rewinds);
        HostileMount mount({"music/a.m3u", "other/"});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        for (int open = 0; open < opens; ++open)
            QCOMPARE(listFolder(mount.path("music"), rewinds), 0);
        QCOMPARE(mount.opened("music"), opens);
        // Each pass over the listing counts once. For example, 2 opens with 2 rewinds each give 2
        // × 3 = 6 listings.
        QCOMPARE(mount.listed("music"), opens * (1 + rewinds));
        QCOMPARE(mount.opened("other"), 0);
        QCOMPARE(mount.listed("other"), 0);
    }

    void openedWithoutReadingIsNotListed()
    {
        HostileMount mount({"music/a.m3u"});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        DIR *dir = ::opendir(QFile::encodeName(mount.path("music")).constData());
        QVERIFY(dir);
        ::closedir(dir);
        QCOMPARE(mount.opened("music"), 1);
        // Opening alone counts no listing. A listing is counted only once the folder is read.
        QCOMPARE(mount.listed("music"), 0);
    }

    void walkOpensEveryFolderOnce()
    {
        const QStringList folders{".", "a", "a/b", "a/b/c", "d", "d/e"};
        HostileMount mount({"a/b/c/x.m3u", "a/y.m3u", "d/e/", "z.m3u"});
        QVERIFY2(mount.isLive(), qPrintable(mount.error()));
        // Held in a std::function so that the lambda can call itself. QVERIFY inside it returns
        // only from the current call of the lambda.
        std::function<void(const QString &)> walk = [&](const QString &folder) {
            DIR *dir = ::opendir(QFile::encodeName(mount.path(folder)).constData());
            QVERIFY(dir);
            const auto closeAtExit = qScopeGuard([dir] { ::closedir(dir); });
            QStringList subfolders;
            while (const dirent *entry = ::readdir(dir)) {
                const QString name = QFile::decodeName(entry->d_name);
                // Relies on d_type being filled for folders, as listingGivesNamesWithTheirTypes
                // checks, instead of a stat of each entry.
                if (entry->d_type == DT_DIR && name != u"." && name != u"..")
                    subfolders << (folder == u"." ? name : folder + '/' + name);
            }
            for (const QString &subfolder : subfolders)
                walk(subfolder);
        };
        walk(".");
        QMap<QString, QPair<int, int>> counts;
        QMap<QString, QPair<int, int>> once;
        for (const QString &folder : folders) {
            counts.insert(folder, {mount.opened(folder), mount.listed(folder)});
            once.insert(folder, {1, 1});
        }
        // Every folder, the root included, must be opened and listed exactly once. Comparing whole
        // maps shows every mismatch in one failure.
        QCOMPARE(counts, once);
    }

    void destructionLeavesNoMount_data()
    {
        QTest::addColumn<bool>("callHeld");
        QTest::addColumn<bool>("daemonKilled");
        QTest::newRow("idle") << false << false;
        QTest::newRow("a call held") << true << false;
        QTest::newRow("daemon killed") << false << true;
    }

    void destructionLeavesNoMount()
    {
        QFETCH(bool, callHeld);
        QFETCH(bool, daemonKilled);
        // Before the mount, so that a failed check ends its held call before
        // the thread is joined.
        std::optional<CallOnThread> held;
        // Kept in an optional so that reset() can destroy the mount partway through the test,
        // before the checks that follow.
        std::optional<HostileMount> mount(std::in_place, QStringList{"music/"},
                                          QJsonObject{{"held", QJsonObject{{"stall", "readdir"}}}});
        QVERIFY2(mount->isLive(), qPrintable(mount->error()));
        const QString root = mount->root();
        const qint64 daemon = mount->processId();
        QVERIFY(HostileMount::isMounted(root));
        if (callHeld) {
            held.emplace(callOn("list", mount->path("held")));
            QTRY_COMPARE(mount->waiting("held"), 1);
        }
        // Killing the serving process first checks that destruction still unmounts when nothing is
        // left to answer.
        if (daemonKilled)
            QCOMPARE(::kill(daemon, SIGKILL), 0);
        mount.reset();
        QVERIFY(!HostileMount::isMounted(root));
        // Signal 0 only probes for the process. -1 is expected because it must be gone once the
        // mount is destroyed.
        QCOMPARE(::kill(daemon, 0), -1);
        // A call held at destruction must still come back once the mount is gone.
        if (held)
            QTRY_VERIFY(held->done());
    }
};

QTEST_GUILESS_MAIN(TestHostileMount)
#include "tst_hostilemount.moc"
