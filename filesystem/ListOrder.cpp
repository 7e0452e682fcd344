#include "filesystem/ListOrder.h"

#include "filesystem/FileNames.h"

#include <algorithm>
#include <cstring>

namespace filesystem {

bool listsBefore(const QString &a, const QString &b)
{
    const int order = QString::compare(a, b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

namespace {

// Folds each character as the comparison without regard to case does: a
// surrogate pair as the character it stands for, a lone surrogate (a stray
// byte of a file name) as itself, where QString::toCaseFolded would put a
// replacement character. No fold changes a pair's first half, so folded
// texts compared exactly order as the names compared without regard to case.
QString foldedForOrder(const QString &name)
{
    QString folded = name; // shared until the first character changes
    QChar *out = nullptr;
    const auto put = [&](qsizetype at, char16_t unit) {
        if (!out)
            out = folded.data();
        out[at] = QChar(unit);
    };
    const qsizetype length = name.size();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t unit = name[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < length && name[i + 1].isLowSurrogate()) {
            const char32_t character = QChar::surrogateToUcs4(unit, name[i + 1].unicode());
            const char32_t fold = QChar::toCaseFolded(character);
            if (fold != character)
                put(i + 1, QChar::lowSurrogate(fold));
            ++i;
            continue;
        }
        const char16_t fold = char16_t(QChar::toCaseFolded(char32_t(unit)));
        if (fold != unit)
            put(i, fold);
    }
    return folded;
}

template<typename Item>
struct Keyed
{
    QString folded;
    QString name;
    Item item;
};

// Sorts items by their names, each folded once.
template<typename Item>
void sortKeyed(std::vector<Keyed<Item>> &keyed)
{
    std::sort(keyed.begin(), keyed.end(), [](const Keyed<Item> &a, const Keyed<Item> &b) {
        const int order = QString::compare(a.folded, b.folded, Qt::CaseSensitive);
        return order != 0 ? order < 0 : a.name < b.name;
    });
}

char foldedAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// The order above for names all in ASCII, where folding is lower case and
// UTF-16 units compare as the bytes do: no text needs to be made.
bool asciiListsBefore(const char *a, const char *b)
{
    for (const char *x = a, *y = b;; ++x, ++y) {
        const char fx = foldedAscii(*x);
        const char fy = foldedAscii(*y);
        if (fx != fy)
            return static_cast<unsigned char>(fx) < static_cast<unsigned char>(fy);
        if (fx == 0)
            break;
    }
    return std::strcmp(a, b) < 0;
}

bool isAscii(const char *name)
{
    for (; *name; ++name) {
        if (static_cast<unsigned char>(*name) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

void sortForLists(std::vector<QString> &names)
{
    std::vector<Keyed<int>> keyed;
    keyed.reserve(names.size());
    for (QString &name : names)
        keyed.push_back({foldedForOrder(name), std::move(name), 0});
    sortKeyed(keyed);
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[i].name);
}

void sortForLists(const char *block, std::vector<std::uint32_t> &starts)
{
    const bool allAscii = std::all_of(starts.begin(), starts.end(), [&](std::uint32_t start) { return isAscii(block + start); });
    if (allAscii) {
        std::sort(starts.begin(), starts.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return asciiListsBefore(block + a, block + b); });
        return;
    }
    std::vector<Keyed<std::uint32_t>> keyed;
    keyed.reserve(starts.size());
    for (const std::uint32_t start : starts) {
        QString name = decodeFileName(block + start, qsizetype(std::strlen(block + start)));
        keyed.push_back({foldedForOrder(name), std::move(name), start});
    }
    sortKeyed(keyed);
    for (size_t i = 0; i < starts.size(); ++i)
        starts[i] = keyed[i].item;
}

} // namespace filesystem
