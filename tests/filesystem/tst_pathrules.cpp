/*
 * Table-driven tests for the text rules of posix_paths and windows_paths. Each row names the
 * flavour and the rule as strings. applyRule and testRule send the row to the function of that
 * flavour, and an unknown rule aborts the run. The rows check entryPrefix, parent, name and the
 * posix-only normalised, the isRoot and isFullPath predicates, joining a folder and a name with
 * entry, and how splitRemembered divides a saved path into drive and folder. A root is a fixed
 * point: its parent and its name are the root itself.
 */
#include "filesystem/PathRules.h"

#include <QTest>

using namespace filesystem;

namespace {

// One rule of one flavour, applied to a text; the tables name the rule.
QString applyRule(const QString &flavour, const QString &rule, const QString &input)
{
    // Any flavour other than "posix" is taken as Windows.
    const bool posix = flavour == u"posix";
    if (rule == u"entryPrefix")
        return posix ? posix_paths::entryPrefix(input) : windows_paths::entryPrefix(input);
    if (rule == u"parent")
        return posix ? posix_paths::parent(input) : windows_paths::parent(input);
    if (rule == u"name")
        return posix ? posix_paths::name(input) : windows_paths::name(input);
    // Only posix has a normalised rule here, so a Windows row for it reaches qFatal.
    if (rule == u"normalised" && posix)
        return posix_paths::normalised(input);
    // qFatal ends the whole test run, not just the row, and never returns, so no return follows
    // it.
    qFatal("no rule %s for %s", qPrintable(rule), qPrintable(flavour));
}

bool testRule(const QString &flavour, const QString &rule, const QString &input)
{
    const bool posix = flavour == u"posix";
    if (rule == u"isRoot")
        return posix ? posix_paths::isRoot(input) : windows_paths::isRoot(input);
    if (rule == u"isFullPath")
        return posix ? posix_paths::isFullPath(input) : windows_paths::isFullPath(input);
    qFatal("no test %s", qPrintable(rule));
}

} // namespace

class TestPathRules : public QObject
{
    Q_OBJECT

private slots:
    void textRules_data()
    {
        QTest::addColumn<QString>("flavour");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *flavour, const char *rule, const char *input, const char *expected) {
            QTest::addRow("%s %s \"%s\"", flavour, rule, input)
                << QString::fromUtf8(flavour) << QString::fromUtf8(rule) << QString::fromUtf8(input)
                << QString::fromUtf8(expected);
        };
        // A separator is added only where the path lacks one, so "/" stays "/" while "/music"
        // becomes "/music/".
        row("posix", "entryPrefix", "/", "/");
        row("posix", "entryPrefix", "/music", "/music/");
        row("posix", "entryPrefix", "/a/b", "/a/b/");
        row("posix", "parent", "/a/b", "/a");
        row("posix", "parent", "/a", "/");
        // The parent of the root is the root itself, so climbing upward stops there.
        row("posix", "parent", "/", "/");
        row("posix", "name", "/a/b", "b");
        row("posix", "name", "/a", "a");
        // A root has no last component, so its name is the whole root text.
        row("posix", "name", "/", "/");
        row("posix", "normalised", "/", "/");
        // Runs of slashes collapse to one, at the start as well as inside the path.
        row("posix", "normalised", "//", "/");
        row("posix", "normalised", "/a//b", "/a/b");
        row("posix", "normalised", "/a/b/", "/a/b");
        row("posix", "normalised", "/a/./b/.", "/a/b");
        row("posix", "normalised", "/a/b/../c", "/a/c");
        // ".." never climbs above the root: "/a/.." and "/../.." both end at "/", and "/../a"
        // gives "/a".
        row("posix", "normalised", "/a/..", "/");
        row("posix", "normalised", "/../..", "/");
        row("posix", "normalised", "/../a", "/a");
        // Only components exactly "." or ".." are special; "...", ".b" and "..c" are ordinary
        // names and stay as they are.
        row("posix", "normalised", "/a/...", "/a/...");
        row("posix", "normalised", "/a/.b/..c", "/a/.b/..c");
        row("posix", "normalised", "/a/b c", "/a/b c");
        row("posix", "normalised", "//a", "/a");
        row("posix", "normalised", "/.", "/");
        row("posix", "normalised", "/a/b/..", "/a");
        // The Windows rules follow the posix ones, with a drive root such as "D:\" in place of
        // "/".
        row("windows", "entryPrefix", "D:\\", "D:\\");
        row("windows", "entryPrefix", "D:\\Music", "D:\\Music\\");
        row("windows", "entryPrefix", "D:\\a", "D:\\a\\");
        row("windows", "parent", "D:\\a\\b", "D:\\a");
        row("windows", "parent", "D:\\a", "D:\\");
        row("windows", "parent", "D:\\", "D:\\");
        row("windows", "name", "D:\\a\\b", "b");
        row("windows", "name", "D:\\Music", "Music");
        row("windows", "name", "D:\\", "D:\\");
    }

    void textRules()
    {
        QFETCH(QString, flavour);
        QFETCH(QString, rule);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(applyRule(flavour, rule, input), expected);
    }

    void tests_data()
    {
        QTest::addColumn<QString>("flavour");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("expected");
        auto row = [](const char *flavour, const char *rule, const char *input, bool expected) {
            QTest::addRow("%s %s \"%s\"", flavour, rule, input)
                << QString::fromUtf8(flavour) << QString::fromUtf8(rule) << QString::fromUtf8(input) << expected;
        };
        row("posix", "isRoot", "/", true);
        // isRoot tests the text as given: "//" is not the root, even though normalised turns it
        // into "/".
        row("posix", "isRoot", "//", false);
        row("posix", "isRoot", "/a", false);
        row("posix", "isRoot", "", false);
        row("posix", "isFullPath", "/a", true);
        row("posix", "isFullPath", "/", true);
        row("posix", "isFullPath", "a/b", false);
        row("posix", "isFullPath", "", false);
        row("windows", "isRoot", "D:\\", true);
        // "D:" without a backslash is not a root, and a posix "/" is no Windows root.
        row("windows", "isRoot", "D:", false);
        row("windows", "isRoot", "D:\\a", false);
        row("windows", "isRoot", "/", false);
        row("windows", "isFullPath", "D:\\Music", true);
        row("windows", "isFullPath", "D:\\", true);
        // A full Windows path needs both a drive and a backslash after it; "\Music" lacks the
        // drive, and "D:Music" lacks the backslash.
        row("windows", "isFullPath", "\\Music", false);
        row("windows", "isFullPath", "D:Music", false);
        row("windows", "isFullPath", "", false);
    }

    void tests()
    {
        QFETCH(QString, flavour);
        QFETCH(QString, rule);
        QFETCH(QString, input);
        QFETCH(bool, expected);
        QCOMPARE(testRule(flavour, rule, input), expected);
    }

    // A result entry: the folder, a separator only where the folder lacks
    // one, and the bare name.
    void entry_data()
    {
        QTest::addColumn<QString>("flavour");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("posix root") << "posix" << "/" << "a.m3u" << "/a.m3u";
        QTest::newRow("posix folder") << "posix" << "/music" << "a.m3u" << "/music/a.m3u";
        QTest::newRow("posix deep") << "posix" << "/music/rock/old" << "o.m3u" << "/music/rock/old/o.m3u";
        QTest::newRow("windows root") << "windows" << "D:\\" << "a.m3u" << "D:\\a.m3u";
        QTest::newRow("windows folder") << "windows" << "D:\\Music" << "x.m3u" << "D:\\Music\\x.m3u";
        // The separator is added even when the folder ends in a one-letter component.
        QTest::newRow("windows one letter") << "windows" << "D:\\a" << "b" << "D:\\a\\b";
    }

    void entry()
    {
        QFETCH(QString, flavour);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const QString result = flavour == u"posix" ? posix_paths::entry(folder, name) : windows_paths::entry(folder, name);
        QCOMPARE(result, expected);
    }

    void splitRemembered_data()
    {
        QTest::addColumn<QString>("flavour");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("drive");
        QTest::addColumn<QString>("folder");
        // On posix there is no drive, so both parts hold the whole saved path.
        QTest::newRow("posix folder") << "posix" << "/music/rock" << "/music/rock" << "/music/rock";
        QTest::newRow("posix root") << "posix" << "/" << "/" << "/";
        // On Windows the first two characters are the drive and the rest is the folder, keeping
        // its leading backslash.
        QTest::newRow("windows folder") << "windows" << "D:\\Music" << "D:" << "\\Music";
        QTest::newRow("windows root") << "windows" << "D:\\" << "D:" << "\\";
        QTest::newRow("windows drive only") << "windows" << "D:" << "D:" << "";
        // A text shorter than a drive becomes the drive as it stands, with an empty folder.
        QTest::newRow("windows one character") << "windows" << "D" << "D" << "";
        QTest::newRow("windows empty") << "windows" << "" << "" << "";
    }

    void splitRemembered()
    {
        QFETCH(QString, flavour);
        QFETCH(QString, saved);
        QFETCH(QString, drive);
        QFETCH(QString, folder);
        const RememberedSplit split = flavour == u"posix" ? posix_paths::splitRemembered(saved)
                                                          : windows_paths::splitRemembered(saved);
        QCOMPARE(split.drive, drive);
        QCOMPARE(split.folder, folder);
    }
};

QTEST_APPLESS_MAIN(TestPathRules)
#include "tst_pathrules.moc"
