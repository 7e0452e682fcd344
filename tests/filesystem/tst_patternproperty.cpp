/*
 * Property tests for NamePattern. In the first, single random pieces are checked against the
 * system fnmatch. In the second, joining pieces with separators and blanks must act as an OR of
 * the pieces. The last runs end to end through browser::FileList on a real folder tree. Draw
 * yields the same pseudo-random cases on every run, so any failure can be repeated. The reference
 * matcher lowercases both texts and special-cases the pieces that match every name.
 */
#include "browser/FileList.h"
#include "filesystem/FolderListing.h"
#include "filesystem/FileNames.h"
#include "filesystem/OpenFolder.h"
#include "filesystem/ListOrder.h"
#include "filesystem/NamePattern.h"
#include "support/TreeFixture.h"

#include <QtTest>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fnmatch.h>
#include <string>

using filesystem::NamePattern;

namespace {

// A fixed sequence, the same on every machine and library.
class Draw
{
public:
    // Advances a 64-bit linear congruential state and reduces its upper bits modulo bound; bound
    // must not be zero.
    std::uint32_t below(std::uint32_t bound)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::uint32_t(m_state >> 33) % bound;
    }

    // The length is drawn from 0 to maxLength, inclusive, and each character from the alphabet,
    // which must not be empty.
    std::string text(const char *alphabet, std::uint32_t maxLength)
    {
        const std::uint32_t size = std::uint32_t(std::strlen(alphabet));
        std::string result(below(maxLength + 1), ' ');
        for (char &c : result)
            c = alphabet[below(size)];
        return result;
    }

private:
    // Each slot makes its own Draw, so each one starts from the same fixed seed.
    std::uint64_t m_state = 20240601;
};

// The cast to unsigned char keeps negative char values out of std::tolower, where they would be
// undefined.
std::string lowered(std::string text)
{
    for (char &c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The rules of one pattern piece, from the system's own matcher: "*" and
// "?" as in the shell, no case, and the few texts that match every name.
bool referenceMatches(const std::string &piece, const std::string &name)
{
    // fnmatch would reject names without a dot for "*.*", so the texts that match everything are
    // decided here first.
    if (piece.empty() || piece == "*" || piece == "*.*")
        return true;
    // With flags 0, "*" and "?" also match "/" and a leading dot; lowering both sides makes the
    // match case-blind.
    return ::fnmatch(lowered(piece).c_str(), lowered(name).c_str(), 0) == 0;
}

bool ourMatch(const std::string &pattern, const std::string &name)
{
    // Both alphabets are ASCII, so each byte becomes exactly one character.
    return NamePattern(QString::fromLatin1(pattern)).matches(QString::fromLatin1(name));
}

// Names may hold what patterns use; patterns leave out "[" and "\", which
// are literal to us and special to the reference, and ";" and blanks, which
// split and trim pieces.
constexpr const char *nameAlphabet = "aAbB.-*?[;\\";
constexpr const char *pieceAlphabet = "aAbB.-*?";

} // namespace

class TestPatternProperty : public QObject
{
    Q_OBJECT

private slots:
    void onePieceAgreesWithTheSystemMatcher()
    {
        Draw draw;
        int matched = 0;
        // There are 300000 draws, and the first disagreement fails with its piece and name.
        for (int i = 0; i < 300000; ++i) {
            const std::string piece = draw.text(pieceAlphabet, 7);
            const std::string name = draw.text(nameAlphabet, 9);
            const bool expected = referenceMatches(piece, name);
            if (ourMatch(piece, name) != expected)
                QFAIL(qPrintable(QStringLiteral("\"%1\" against \"%2\": expected %3").arg(piece.c_str(), name.c_str()).arg(expected)));
            // A bool adds 0 or 1, so this counts the cases that should match.
            matched += expected;
        }
        // Both outcomes must be common, or the cases prove little.
        QVERIFY2(matched > 30000 && matched < 270000, qPrintable(QString::number(matched)));
    }

    void severalPiecesMatchWhereAnyOneDoes()
    {
        Draw draw;
        for (int i = 0; i < 100000; ++i) {
            const std::string first = draw.text(pieceAlphabet, 5);
            const std::string second = draw.text(pieceAlphabet, 5);
            const std::string name = draw.text(nameAlphabet, 7);
            // Each piece was already checked against the reference by itself. An empty piece adds
            // nothing unless both are empty, in which case the joined pattern matches every name.
            const bool expected = (!first.empty() && ourMatch(first, name)) || (!second.empty() && ourMatch(second, name))
                || (first.empty() && second.empty());
            // Three joinings: a plain separator, blanks around the pieces, and leading and doubled
            // separators; all three must give the same answer.
            for (const std::string &joined : {first + ';' + second, ' ' + first + " ;  " + second + ' ', ';' + first + ";;" + second}) {
                if (ourMatch(joined, name) != expected)
                    QFAIL(qPrintable(QStringLiteral("\"%1\" against \"%2\": expected %3").arg(joined.c_str(), name.c_str()).arg(expected)));
            }
        }
    }

    // Patterns reach only the bare names of the folder the file list shows.
    void fileListFiltersBareNamesOnly_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("expected");
        // "all" leaves out ".hidden.m3u" and the folder "sub", so not even a match-all pattern
        // lists them.
        const QStringList all{"a.m3u", "B.M3U", "c.txt", "ärger.m3u", "noext", "a;b.m3u"};
        const QStringList m3u{"a.m3u", "B.M3U", "ärger.m3u", "a;b.m3u"};
        QTest::newRow("empty") << QString() << all;
        QTest::newRow("only separators") << ";;;" << all;
        QTest::newRow("separators and blanks") << " ; ;\t; " << all;
        QTest::newRow("star dot star, names without a dot too") << "*.*" << all;
        QTest::newRow("trailing separator") << "*.m3u;" << m3u;
        // Patterns holding a slash or pointing at another folder match no bare name, so they list
        // nothing.
        QTest::newRow("parent folder") << "../*" << QStringList();
        QTest::newRow("file in the parent folder") << "../p.m3u" << QStringList();
        QTest::newRow("subfolder") << "sub/*" << QStringList();
        QTest::newRow("file in a subfolder") << "sub/in.m3u" << QStringList();
        QTest::newRow("root") << "/*" << QStringList();
        QTest::newRow("slash between stars") << "*/*" << QStringList();
        QTest::newRow("two dots") << ".." << QStringList();
        QTest::newRow("star, two dots") << "*.." << QStringList();
        // The pattern splits into "a" and "b.m3u", and only the second matches, by case, against
        // "B.M3U".
        QTest::newRow("name holding the separator is split into pieces") << "a;b.m3u" << QStringList{"B.M3U"};
        QTest::newRow("separator in a name, matched by a wildcard") << "a?b.m3u" << QStringList{"a;b.m3u"};
        QTest::newRow("10,000 stars") << QString(10000, u'*') << all;
        // 9996 stars plus ".m3u" make exactly 10000 characters.
        QTest::newRow("10,000 characters ending in the extension") << QString(9996, u'*') + ".m3u" << m3u;
        QTest::newRow("10,000 question marks") << QString(10000, u'?') << QStringList();
        QTest::newRow("10,000 letters") << QString(10000, u'a') << QStringList();
        // 7 characters repeated 1667 times make 11669 characters of identical pieces.
        QTest::newRow("one piece repeated past 10,000 characters") << QStringLiteral("*.txt;").repeated(1667) << QStringList{"c.txt"};
        QTest::newRow("upper case extension") << "*.M3U" << m3u;
        QTest::newRow("mixed case name") << "A.m3U" << QStringList{"a.m3u"};
        QTest::newRow("upper case umlaut") << "ÄRGER.m3u" << QStringList{"ärger.m3u"};
        QTest::newRow("umlaut then star") << "ä*" << QStringList{"ärger.m3u"};
        QTest::newRow("question mark for an umlaut") << "?rger.m3u" << QStringList{"ärger.m3u"};
        QTest::newRow("letter is not its umlaut") << "a*" << QStringList{"a.m3u", "a;b.m3u"};
        QTest::newRow("characters outside any file") << "*.m3ü;日本*;😀" << QStringList();
    }
    void fileListFiltersBareNamesOnly()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, expected);
        // TreeFixture creates these files; "p.m3u" sits outside "music" and serves as the file in
        // the parent folder.
        TreeFixture tree({"p.m3u", "music/a.m3u", "music/B.M3U", "music/c.txt", "music/ärger.m3u", "music/noext",
                          "music/a;b.m3u", "music/.hidden.m3u", "music/sub/in.m3u"});
        browser::FileList filList;
        filList.setPattern(pattern);
        // The folder is opened through its encoded system path and read into a listing, which is
        // shared as const with the file list along with the display path.
        const QByteArray music = filesystem::encodeSystemPath(tree.path("music"));
        filList.setPath(tree.path("music"), std::make_shared<const filesystem::FolderListing>(
                                                filesystem::readListing(filesystem::OpenFolder::atPath(music), music)));
        QStringList listed;
        for (int i = 0; i < filList.ListCount(); ++i)
            listed << filList.List(i);
        // The expected names are sorted with listsBefore, which puts them in the order the list
        // uses before the two are compared.
        std::sort(expected.begin(), expected.end(), filesystem::listsBefore);
        QCOMPARE(listed, expected);
        // Pattern must return the text exactly as it was set, without trimming or splitting.
        QCOMPARE(filList.Pattern(), pattern);
    }
};

QTEST_MAIN(TestPatternProperty)
#include "tst_patternproperty.moc"
