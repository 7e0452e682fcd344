/*
 * Table-driven Qt tests for NamePattern. Each row builds a pattern, calls matches on one name and
 * compares the result with the expected flag. The rows cover several things: pieces split on ";"
 * with blanks trimmed, case-blind matching that reaches umlauts and surrogate pairs, "?" as
 * exactly one code point, brackets taken literally, and the texts that match every name. Separate
 * slots check lone surrogates, matchesEverything, and that very long patterns still finish
 * quickly.
 */
#include "filesystem/NamePattern.h"

#include <QTest>

using namespace filesystem;
using namespace Qt::StringLiterals;

class TestNamePattern : public QObject
{
    Q_OBJECT

private slots:
    void matches_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("expected");
        // Each row is named from the pattern, the verdict and the name, for example "*.m3u"
        // matches "a.m3u", so a failing row points at itself.
        auto row = [](const char *pattern, const char *name, bool expected) {
            QTest::addRow("\"%s\" %s \"%s\"", pattern, expected ? "matches" : "rejects", name)
                << QString::fromUtf8(pattern) << QString::fromUtf8(name) << expected;
        };
        row("*.m3u", "a.m3u", true);
        row("*.M3U", "a.m3u", true);
        row("*.m3u", "A.M3U", true);
        row("*.m3u", "a.m3u8", false);
        row("*.m3u", "a.m3", false);
        row("*.m3u", "m3u", false);
        // The star may match nothing, and a leading dot in the name gets no special treatment.
        row("*.m3u", ".m3u", true);
        row("*.m3u", "a.b.m3u", true);
        row("*.m3u;*.pls", "b.pls", true);
        row("*.m3u;*.pls", "a.M3U", true);
        row("*.m3u;*.pls", "c.txt", false);
        row("  *.m3u  ;  *.pls  ", "b.pls", true);
        // Empty pieces between separators are dropped, not read as match-all, so this behaves like
        // "*.m3u" alone; only a pattern with no piece left matches everything.
        row("*.m3u;;", "a.txt", false);
        row(";*.m3u", "a.m3u", true);
        row("a?.txt", "ab.txt", true);
        row("a?.txt", "a.txt", false);
        row("a?.txt", "abc.txt", false);
        row("???", "abc", true);
        row("???", "ab", false);
        row("?", "😀", true);
        row("??", "😀", false);
        row("*.*", "README", true);
        row("*", "README", true);
        row("", "a.m3u", true);
        row(";", "a.m3u", true);
        row(" ; ", "a.m3u", true);
        row("*.m3u;*", "a.txt", true);
        // Only the exact text "*.*" matches names without a dot; "*.*.*" needs two literal dots.
        row("*.*.*", "README", false);
        row("a*b*c", "aXbYc", true);
        row("a*b*c", "abc", true);
        row("a*b*c", "aXbYcZ", false);
        row("a*b*c", "aXcYb", false);
        // The name has no "b", so this must fail; it also needs a matcher that does not retry
        // every placement of the stars.
        row("*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false);
        row("*ab", "aab", true);
        // The star must absorb one "a", so the matcher has to move on past the first "aa" it sees.
        row("*aab", "aaab", true);
        row("**.m3u", "a.m3u", true);
        row("a**", "a", true);
        // Brackets are literal characters, not a character class.
        row("[ab].txt", "a.txt", false);
        row("[ab].txt", "[AB].TXT", true);
        row("*..", "a..", true);
        // With no wildcard, the pattern must equal the whole name.
        row("..", "a..", false);
        row("*/*", "ab", false);
        row("*.ÄÖ", "x.äö", true);
        row("*.äö", "X.ÄÖ", true);
        row("*.äö", "x.ao", false);
        row("Ärger*", "ärger.txt", true);
        // Case folding also applies to letters outside the Basic Multilingual Plane, which are
        // surrogate pairs.
        row("𐐀.txt", "𐐨.TXT", true);
        row("?.txt", "𐐨.txt", true);
    }

    void matches()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(bool, expected);
        QCOMPARE(NamePattern(pattern).matches(name), expected);
    }

    // Bytes that are no UTF-8 reach the pattern as lone surrogates; each one
    // is one character and never disturbs the rest of the name.
    void undecodableNameBytes()
    {
        const QString name = QString(QChar(char16_t(0xDCE9))) + u".M3U"_s;
        QVERIFY(NamePattern(QStringLiteral("*.m3u")).matches(name));
        QVERIFY(NamePattern(QStringLiteral("?.m3u")).matches(name));
        // The lone surrogate counts as one character of its own and never joins the "." that
        // follows it.
        QVERIFY(!NamePattern(QStringLiteral("??.m3u")).matches(name));
    }

    void matchesEverything_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("everything");
        QTest::newRow("star dot star") << "*.*" << true;
        QTest::newRow("star") << "*" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks") << "   " << true;
        QTest::newRow("only separators") << " ; ;" << true;
        QTest::newRow("one of several") << "*.m3u; *.*" << true;
        QTest::newRow("extension") << "*.m3u" << false;
        QTest::newRow("three stars") << "*.*.*" << false;
        QTest::newRow("question mark") << "?" << false;
    }

    void matchesEverything()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, everything);
        QCOMPARE(NamePattern(pattern).matchesEverything(), everything);
    }

    // Backtracking over every "*" would take longer than the test runs.
    void longPatternsStayCheap()
    {
        // 255 "a" characters and no "b".
        const QString longName(255, u'a');
        const QString manyStars = u"*a"_s.repeated(5000) + u'b';
        QVERIFY(!NamePattern(manyStars).matches(longName));
        // 9999 stars followed by "a" must still match, because the name ends in "a".
        QVERIFY(NamePattern(QString(9999, u'*') + u'a').matches(longName));
        // This pattern is 10000 characters long and has no star, so it can never fit 255
        // characters.
        QVERIFY(!NamePattern(u"a?"_s.repeated(5000)).matches(longName));
    }
};

QTEST_APPLESS_MAIN(TestNamePattern)
#include "tst_namepattern.moc"
