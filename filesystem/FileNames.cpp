/*
 * Converts file name bytes to QString and back without loss. Each valid UTF-8 sequence becomes its
 * character, and each byte that starts none becomes U+DC00 plus that byte. Encoding maps those
 * units back to the single byte. Pure ASCII takes a fast path both ways.
 */
#include "filesystem/FileNames.h"

#include "filesystem/Failure.h"

namespace filesystem {

namespace {

// Only bytes 0x80..0xFF are ever escaped, because every byte below 0x80 decodes as itself, so
// escapes are U+DC80..U+DCFF.
constexpr char16_t escapeBase = 0xDC00;

bool isAscii(const char *bytes, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    }
    return true;
}

bool inRange(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence starting at `at`, or 0 when
// the byte there starts none (stray continuation, overlong form, encoded
// surrogate, beyond U+10FFFF, or cut short).
int sequenceLength(const unsigned char *at, qsizetype available)
{
    const unsigned char lead = at[0];
    int length;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    if (lead < 0x80)
        return 1;
    if (inRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        length = 3;
        // E0 requires A0 or above to reject overlong three-byte forms; ED stops at 9F to reject
        // encoded surrogates.
        if (lead == 0xE0)
            secondLow = 0xA0;
        else if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (inRange(lead, 0xF0, 0xF4)) {
        length = 4;
        // F0 from 90 rejects overlong four-byte forms; F4 up to 8F stops at U+10FFFF.
        if (lead == 0xF0)
            secondLow = 0x90;
        else if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        return 0;
    }
    // Only the second byte has a lead-dependent range; e.g. E0 80 80 fails here as overlong.
    if (available < length || !inRange(at[1], secondLow, secondHigh))
        return 0;
    for (int i = 2; i < length; ++i) {
        if (!inRange(at[i], 0x80, 0xBF))
            return 0;
    }
    return length;
}

char32_t codePoint(const unsigned char *at, int length)
{
    static constexpr unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // The lead keeps its payload bits; e.g. C3 A9: 0xC3 & 0x1F is 3, then (3<<6)|0x29 gives 0xE9.
    char32_t value = at[0] & leadMask[length];
    for (int i = 1; i < length; ++i)
        value = (value << 6) | (at[i] & 0x3F);
    return value;
}

void appendUtf8(QByteArray &out, char32_t value)
{
    // This writes the shortest form without rejecting surrogates, so a lone surrogate unit gets
    // its three-byte form.
    if (value < 0x80) {
        out += char(value);
    } else if (value < 0x800) {
        out += char(0xC0 | (value >> 6));
        out += char(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += char(0xE0 | (value >> 12));
        out += char(0x80 | ((value >> 6) & 0x3F));
        out += char(0x80 | (value & 0x3F));
    } else {
        out += char(0xF0 | (value >> 18));
        out += char(0x80 | ((value >> 12) & 0x3F));
        out += char(0x80 | ((value >> 6) & 0x3F));
        out += char(0x80 | (value & 0x3F));
    }
}

} // namespace

QString decodeFileName(const char *bytes, qsizetype length)
{
    // ASCII bytes are also Latin-1, so this copy is exact.
    if (isAscii(bytes, length))
        return QString::fromLatin1(bytes, length);

    // Never more UTF-16 units than bytes: four bytes give at most a pair.
    QString name(length, Qt::Uninitialized);
    QChar *out = name.data();
    const auto *in = reinterpret_cast<const unsigned char *>(bytes);
    qsizetype i = 0;
    while (i < length) {
        const int sequence = sequenceLength(in + i, length - i);
        if (sequence == 0) {
            *out++ = QChar(char16_t(escapeBase + in[i]));
            ++i;
            continue;
        }
        const char32_t value = codePoint(in + i, sequence);
        if (QChar::requiresSurrogates(value)) {
            *out++ = QChar(QChar::highSurrogate(value));
            *out++ = QChar(QChar::lowSurrogate(value));
        } else {
            *out++ = QChar(char16_t(value));
        }
        i += sequence;
    }
    // This drops the units not written; every multi-byte sequence yields fewer units than bytes.
    name.truncate(out - name.constData());
    return name;
}

char32_t fileNameCharacterAt(QByteArrayView name, qsizetype at, qsizetype &bytes)
{
    const auto *in = reinterpret_cast<const unsigned char *>(name.data()) + at;
    const int sequence = sequenceLength(in, name.size() - at);
    // Same escape as decodeFileName, so a caller stepping through bytes agrees with the decoded
    // text.
    if (sequence == 0) {
        bytes = 1;
        return char32_t(escapeBase + in[0]);
    }
    bytes = sequence;
    return codePoint(in, sequence);
}

QByteArray encodeFileName(QStringView name)
{
    bool ascii = true;
    for (QChar c : name) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return name.toLatin1();

    QByteArray bytes;
    bytes.reserve(name.size() * 3);
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = name[i].unicode();
        // A valid pair is one character and becomes four UTF-8 bytes.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && name[i + 1].isLowSurrogate()) {
            appendUtf8(bytes, QChar::surrogateToUcs4(unit, name[i + 1].unicode()));
            ++i;
        } else if (unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF) {
            bytes += char(unit - escapeBase);
        } else {
            // Includes other lone surrogates, which only typed text can hold;
            // they keep their three-byte form rather than vanish.
            appendUtf8(bytes, unit);
        }
    }
    return bytes;
}

QByteArray encodeSystemPath(QStringView path)
{
    if (path.contains(QChar(u'\0')))
        throw Failure(PathNotFound);
    return encodeFileName(path);
}

} // namespace filesystem
