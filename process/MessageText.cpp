/*
 * Formats a name for a message so its length is bounded and its control characters are visible.
 */
#include "process/MessageText.h"

namespace process {

namespace {

// Never between the two halves of a surrogate pair.
qsizetype cutBefore(const QString &text, qsizetype at)
{
    // Moving back one step keeps a pair whole: if the cut falls on a low surrogate, its high
    // surrogate goes to the tail instead.
    return at > 0 && text.at(at).isLowSurrogate() ? at - 1 : at;
}

QString withVisibleControls(QString text)
{
    for (QChar &c : text) {
        // Each code below 0x20 maps to its Control Pictures symbol, so 0x0A becomes U+240A.
        if (c.unicode() < 0x20)
            c = QChar(char16_t(0x2400 + c.unicode())); // U+2400 SYMBOL FOR NULL onwards
        else if (c.unicode() == 0x7F)
            c = QChar(u'\u2421');
    }
    return text;
}

} // namespace

QString nameForMessage(const QString &name)
{
    if (name.size() <= longestNameShown)
        return withVisibleControls(name);
    const qsizetype headEnd = cutBefore(name, longestNameShown / 2);
    // With 300 characters, the head is name[0..99] and the tail starts at 201, so 100 + "…" + 99
    // makes 200 characters.
    const qsizetype tailStart = cutBefore(name, name.size() - (longestNameShown / 2 - 1));
    return withVisibleControls(name.left(headEnd)) + u'…' + withVisibleControls(name.mid(tailStart));
}

} // namespace process
