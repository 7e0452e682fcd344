#include "filesystem/NamePattern.h"

#include "filesystem/FileNames.h"

#include <QList>

namespace filesystem {

namespace {

constexpr char32_t anyRun = U'*';
constexpr char32_t anyOne = U'?';

char32_t folded(char32_t c)
{
    if (c < 0x80)
        return (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c;
    return QChar::toCaseFolded(c);
}

// The code point at `at` and how many UTF-16 units it takes; a lone
// surrogate (as undecodable file name bytes become) counts on its own.
char32_t codePointAt(QStringView text, qsizetype at, qsizetype &units)
{
    const char16_t unit = text[at].unicode();
    if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(unit, text[at + 1].unicode());
    }
    units = 1;
    return unit;
}

// Names are mostly ASCII, and every name of a search is matched here.
char32_t codePointAt(QByteArrayView name, qsizetype at, qsizetype &bytes)
{
    const auto byte = static_cast<unsigned char>(name[at]);
    if (byte < 0x80) {
        bytes = 1;
        return byte;
    }
    return fileNameCharacterAt(name, at, bytes);
}

std::u32string foldedCodePoints(QStringView text)
{
    std::u32string result;
    result.reserve(text.size());
    qsizetype units = 0;
    for (qsizetype at = 0; at < text.size(); at += units)
        result += folded(codePointAt(text, at, units));
    return result;
}

bool matchesEveryName(const std::u32string &piece)
{
    return piece == U"*" || piece == U"*.*";
}

// Greedy two-pointer wildcard match: on a mismatch only the latest "*"
// takes one more character, so the cost stays at pattern length times
// name length at worst, never exponential.
template<typename Name>
bool matchesPiece(const std::u32string &piece, Name name)
{
    const qsizetype patternEnd = qsizetype(piece.size());
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype lastRun = -1; // pattern index just after the latest "*"
    qsizetype runEnd = 0;   // name index where that "*" stops absorbing
    while (n < name.size()) {
        if (p < patternEnd && piece[p] == anyRun) {
            lastRun = ++p;
            runEnd = n;
            continue;
        }
        qsizetype units = 0;
        const char32_t c = codePointAt(name, n, units);
        if (p < patternEnd && (piece[p] == anyOne || piece[p] == folded(c))) {
            ++p;
            n += units;
            continue;
        }
        if (lastRun < 0)
            return false;
        codePointAt(name, runEnd, units);
        runEnd += units;
        n = runEnd;
        p = lastRun;
    }
    while (p < patternEnd && piece[p] == anyRun)
        ++p;
    return p == patternEnd;
}

} // namespace

NamePattern::NamePattern(const QString &text)
{
    for (QStringView piece : QStringView(text).split(u';')) {
        piece = piece.trimmed();
        if (piece.isEmpty())
            continue;
        std::u32string foldedPiece = foldedCodePoints(piece);
        if (matchesEveryName(foldedPiece))
            m_everything = true;
        m_pieces.push_back(std::move(foldedPiece));
    }
    if (m_pieces.empty())
        m_everything = true;
}

template<typename Name>
bool NamePattern::matchesName(Name name) const
{
    if (m_everything)
        return true;
    for (const std::u32string &piece : m_pieces) {
        if (matchesPiece(piece, name))
            return true;
    }
    return false;
}

bool NamePattern::matches(QStringView name) const
{
    return matchesName(name);
}

bool NamePattern::matches(QByteArrayView name) const
{
    return matchesName(name);
}

} // namespace filesystem
