#include "filesystem/ListOrder.h"

#include <algorithm>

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

} // namespace

void sortForLists(std::vector<QString> &names)
{
    struct Keyed
    {
        QString folded;
        QString name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(names.size());
    for (QString &name : names)
        keyed.push_back({foldedForOrder(name), std::move(name)});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        const int order = QString::compare(a.folded, b.folded, Qt::CaseSensitive);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[i].name);
}

} // namespace filesystem
