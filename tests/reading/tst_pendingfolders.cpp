#include "filesystem/FileNames.h"
#include "filesystem/FolderSnapshot.h"
#include "filesystem/PathRules.h"
#include "reading/PendingFolders.h"
#include "support/Descriptors.h"
#include "support/TreeFixture.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace filesystem;
using namespace reading;

namespace {

// A chain of `levels` folders named `name` inside one another below `top`,
// each read as a search reads it and standing in the walk where a search
// puts it: each the first subfolder of the one before.
std::vector<std::shared_ptr<FolderNode>> readChain(const QByteArray &top, const QByteArray &name, int levels)
{
    int fd = ::open(top.constData(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; level < levels; ++level) {
        ::mkdirat(fd, name.constData(), 0755);
        const int inner = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = inner;
    }
    ::close(fd);
    std::vector<std::shared_ptr<FolderNode>> chain;
    auto place = std::make_shared<const walk_order::Place>();
    std::optional<OpenFolder> open = OpenFolder::atPath(top);
    QByteArray path = top;
    StampTrust trust;
    for (int level = 0; level <= levels; ++level) {
        chain.push_back(std::make_shared<FolderNode>(path, snapshotOf(*open, path, nullptr, trust), place));
        if (level == levels)
            break;
        place = std::make_shared<const walk_order::Place>(walk_order::Place{place, 0, place->depth + 1});
        path = posix_paths::entry(path, name);
        open.emplace(open->below(name.constData(), path));
    }
    return chain;
}

std::shared_ptr<const OpenFolder> opened(const FolderNode &folder)
{
    return std::make_shared<const OpenFolder>(OpenFolder::atPath(folder.path()));
}

QByteArray bytes(const QString &path)
{
    return encodeFileName(path);
}

} // namespace

class TestPendingFolders : public QObject
{
    Q_OBJECT

private slots:
    // Over the budget, the folders whose subfolders are claimed last give
    // their descriptors back: those claimed next keep theirs.
    void foldersClaimedLastGiveTheirDescriptorsBack()
    {
        const TreeFixture tree;
        const auto chain = readChain(bytes(tree.root()), "c", 9);
        const int before = descriptorsOpen();
        PendingFolders pending(3);
        for (const auto &folder : chain)
            pending.insert({folder, opened(*folder), {}});
        QCOMPARE(descriptorsOpen(), before + 3);
        for (int depth = 9; depth >= 0; --depth) {
            QVERIFY(pending.next().folder == chain[size_t(depth)]);
            QCOMPARE(pending.next().open != nullptr, depth >= 7);
            pending.popNext();
        }
        QVERIFY(pending.empty());
        QCOMPARE(descriptorsOpen(), before);
    }

    // Out of descriptors, the pending folders give all theirs back, and
    // hold at most half as many from then on.
    void runningOutGivesEveryDescriptorBack()
    {
        const TreeFixture tree;
        const auto chain = readChain(bytes(tree.root()), "c", 7);
        const int before = descriptorsOpen();
        PendingFolders pending(10);
        for (int depth = 0; depth < 4; ++depth)
            pending.insert({chain[size_t(depth)], opened(*chain[size_t(depth)]), {}});
        QCOMPARE(descriptorsOpen(), before + 4);
        pending.giveBackAll();
        QCOMPARE(descriptorsOpen(), before);
        for (int depth = 4; depth < 8; ++depth)
            pending.insert({chain[size_t(depth)], opened(*chain[size_t(depth)]), {}});
        QCOMPARE(descriptorsOpen(), before + 2);
        QVERIFY(pending.next().open);
    }

    // A folder needed again without its descriptor is opened again from the
    // root, one name at a time however long its whole path; the folders on
    // the way, claimed next, keep theirs within the budget.
    void folderGivenBackOpensAgainWithThoseClaimedNext()
    {
        const TreeFixture tree;
        const auto chain = readChain(bytes(tree.root()), QByteArray(250, 'n'), 20);
        // Past what QTemporaryDir can remove.
        const auto removeChain = qScopeGuard([&] { QProcess::execute("rm", {"-rf", "--", QString::fromUtf8(chain[1]->path())}); });
        QVERIFY(chain.back()->path().size() > PATH_MAX);
        const int before = descriptorsOpen();
        PendingFolders pending(3);
        for (const auto &folder : chain)
            pending.insert({folder, opened(*folder), {}});
        for (int depth = 20; depth > 17; --depth)
            pending.popNext();
        QVERIFY(!pending.next().open);
        const PendingFolders::ReopenPlan plan = pending.planToReopenNext();
        QVERIFY(!plan.from);
        QCOMPARE(plan.folders.size(), size_t(3));
        QVERIFY(plan.folders.back() == chain[17]);
        const PendingFolders::Reopened reopened = PendingFolders::reopen(plan);
        pending.keep(plan, reopened);
        QCOMPARE(descriptorsOpen(), before + 3);
        for (int depth = 17; depth >= 15; --depth) {
            QVERIFY(pending.next().open);
            struct stat st;
            pending.next().open->status(st);
            QCOMPARE(FolderStamp::of(st).identity, chain[size_t(depth)]->snapshot().stamp.identity);
            pending.popNext();
        }
        QVERIFY(!pending.next().open);
    }

    // Opened again, a folder is the very folder that was read, or none:
    // never one reached through a link, nor another folder put in its place
    // or in the place of one above it. None is never tried again: its
    // remaining subfolders fail. From a folder still open, what changed
    // above it does not matter.
    void reopenedFolderIsTheOneThatWasRead_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("openLevel"); // the folder still open: -1 for none
        QTest::addColumn<QString>("reopened"); // levels 3, 4 and 5
        QTest::newRow("nothing changed") << "" << -1 << "yyy";
        QTest::newRow("a folder above replaced by another") << "other 1" << -1 << "nnn";
        QTest::newRow("a folder above replaced by a link to it") << "link 1" << -1 << "nnn";
        QTest::newRow("one on the way replaced by another") << "other 4" << -1 << "ynn";
        QTest::newRow("one on the way replaced by a link to it") << "link 4" << -1 << "ynn";
        QTest::newRow("the last removed") << "remove 5" << -1 << "yyn";
        QTest::newRow("from a folder held open") << "" << 2 << "yyy";
        QTest::newRow("a folder above the one held replaced by a link") << "link 1" << 2 << "yyy";
    }
    void reopenedFolderIsTheOneThatWasRead()
    {
        QFETCH(QString, change);
        QFETCH(int, openLevel);
        QFETCH(QString, reopened);
        const TreeFixture tree;
        const auto chain = readChain(bytes(tree.root()), "c", 5);
        const auto level = [&](int depth) { return chain[size_t(depth)]->path(); };
        PendingFolders pending(openLevel >= 0 ? 4 : 3); // a plan of three
        for (int depth = 0; depth <= 5; ++depth)
            pending.insert({chain[size_t(depth)], depth == openLevel ? opened(*chain[size_t(depth)]) : nullptr, {}});

        const QString how = change.section(u' ', 0, 0);
        if (!how.isEmpty()) {
            const QByteArray changed = level(change.section(u' ', 1).toInt());
            const QByteArray moved = bytes(tree.path(QStringLiteral("moved")));
            if (how == u"remove") {
                QVERIFY(::rmdir(changed.constData()) == 0);
            } else {
                QVERIFY(::rename(changed.constData(), moved.constData()) == 0);
                if (how == u"link")
                    QVERIFY(::symlink(moved.constData(), changed.constData()) == 0);
                else
                    QVERIFY(QDir().mkpath(QString::fromUtf8(level(5)))); // the same names, other folders
            }
        }

        const PendingFolders::ReopenPlan plan = pending.planToReopenNext();
        QCOMPARE(plan.from != nullptr, openLevel >= 0);
        QCOMPARE(plan.folders.size(), size_t(3));
        pending.keep(plan, PendingFolders::reopen(plan));
        for (int depth = 5; depth >= 3; --depth) {
            const bool expected = reopened.at(depth - 3) == u'y';
            QCOMPARE(pending.next().open != nullptr, expected);
            QCOMPARE(pending.next().replaced, !expected);
            pending.popNext();
        }
    }
};

QTEST_GUILESS_MAIN(TestPendingFolders)
#include "tst_pendingfolders.moc"
