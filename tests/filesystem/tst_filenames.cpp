/*
 * Tests decodeFileName and encodeFileName, which turn the raw bytes of a name into text and back
 * without loss. Valid UTF-8 decodes as usual. Each byte outside a valid sequence becomes a lone
 * surrogate 0xDC00 plus that byte, from DC80 to DCFF, and encoding writes that byte back. The
 * table covers each kind of rejected sequence, and a seeded random run checks the round trip and
 * that no other lone surrogate appears.
 */
#include "filesystem/FileNames.h"

#include <QRandomGenerator>
#include <QTest>

using namespace filesystem;
using namespace Qt::StringLiterals;

namespace {

QString units(std::initializer_list<char16_t> list)
{
    QString text;
    for (char16_t unit : list)
        text += QChar(unit);
    return text;
}

QString decoded(const QByteArray &bytes)
{
    // The size is passed along with the pointer, so an embedded NUL byte is decoded too.
    return decodeFileName(bytes.constData(), bytes.size());
}

// Every lone surrogate in a decoded name must be an escaped byte.
bool onlyEscapesAreLone(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A proper high-low pair is one character and is skipped whole. Any other surrogate
        // outside DC80–DCFF could not come from an escaped byte.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate() && (c.unicode() < 0xDC80 || c.unicode() > 0xDCFF))
            return false;
    }
    return true;
}

// Random bytes with valid sequences mixed in, so both paths get exercised.
QByteArray randomName(QRandomGenerator &random)
{
    static const QByteArray fragments[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xED\x9F\xBF", "\xF4\x8F\xBF\xBF"};
    QByteArray bytes;
    const int length = random.bounded(24);
    for (int i = 0; i < length; ++i) {
        // One step in three adds a whole valid sequence and the rest add a random byte, which
        // mostly breaks sequences.
        if (random.bounded(3) == 0)
            bytes += fragments[random.bounded(int(std::size(fragments)))];
        else
            bytes += char(random.bounded(256));
    }
    return bytes;
}

} // namespace

class TestFileNames : public QObject
{
    Q_OBJECT

private slots:
    void decodesAndRoundTrips_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("ascii") << QByteArray("a.m3u") << "a.m3u";
        QTest::newRow("two bytes") << QByteArray("\xC3\xA9") << units({0xE9});
        QTest::newRow("three bytes") << QByteArray("\xE2\x82\xAC") << units({0x20AC});
        QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << units({0xD83D, 0xDE00});
        QTest::newRow("last code point") << QByteArray("\xF4\x8F\xBF\xBF") << units({0xDBFF, 0xDFFF});
        QTest::newRow("below surrogates") << QByteArray("\xED\x9F\xBF") << units({0xD7FF});
        QTest::newRow("U+FFFF") << QByteArray("\xEF\xBF\xBF") << units({0xFFFF});
        QTest::newRow("stray continuation") << QByteArray("\x80") << units({0xDC80});
        QTest::newRow("byte FF") << QByteArray("\xFF") << units({0xDCFF});
        QTest::newRow("latin-1 name") << QByteArray("caf\xE9.m3u") << QString(u"caf"_s + units({0xDCE9}) + u".m3u"_s);
        // Overlong forms, encoded surrogates, values above the last code point and lead bytes from
        // F5 up are not decoded. Each of their bytes is escaped on its own.
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << units({0xDCC0, 0xDCAF});
        QTest::newRow("overlong C1") << QByteArray("\xC1\xBF") << units({0xDCC1, 0xDCBF});
        QTest::newRow("overlong three") << QByteArray("\xE0\x80\xAF") << units({0xDCE0, 0xDC80, 0xDCAF});
        QTest::newRow("overlong four") << QByteArray("\xF0\x8F\xBF\xBF") << units({0xDCF0, 0xDC8F, 0xDCBF, 0xDCBF});
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << units({0xDCED, 0xDCA0, 0xDC80});
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << units({0xDCF4, 0xDC90, 0xDC80, 0xDC80});
        QTest::newRow("lead F5") << QByteArray("\xF5\x80\x80\x80") << units({0xDCF5, 0xDC80, 0xDC80, 0xDC80});
        // A sequence cut short escapes only the bytes it had started, and decoding resumes at the
        // byte that broke it.
        QTest::newRow("cut short at end") << QByteArray("x\xE2\x82") << QString(u"x"_s + units({0xDCE2, 0xDC82}));
        QTest::newRow("cut short before ascii") << QByteArray("\xE2\x82" "A") << QString(units({0xDCE2, 0xDC82}) + u"A"_s);
        QTest::newRow("cut short before valid") << QByteArray("\xF0\x9F\xC3\xA9") << QString(units({0xDCF0, 0xDC9F, 0xE9}));
    }

    void decodesAndRoundTrips()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decoded(bytes), text);
        QCOMPARE(encodeFileName(text), bytes);
    }

    void validUtf8DecodesAsQtDoes()
    {
        const QString text = QStringLiteral("Mötley Crüe – 東京 😀.m3u");
        QCOMPARE(decoded(text.toUtf8()), text);
        QCOMPARE(encodeFileName(text), text.toUtf8());
    }

    // Lone surrogates that no decoded name holds still encode to something,
    // and never to the bytes of an escaped name.
    void typedLoneSurrogatesKeepTheirForm()
    {
        // 0xDC41 lies below the escape range, so it encodes in the three-byte form. As the encoded
        // surrogate row shows, those bytes decode as three escapes, never as this surrogate.
        QCOMPARE(encodeFileName(units({0xDC41})), QByteArray("\xED\xB1\x81"));
        QCOMPARE(encodeFileName(units({0xD800, u'a'})), QByteArray("\xED\xA0\x80" "a"));
    }

    void randomBytesRoundTrip()
    {
        // A fixed seed makes any failure repeat with the same bytes.
        QRandomGenerator random(20240611);
        for (int i = 0; i < 5000; ++i) {
            const QByteArray bytes = randomName(random);
            const QString text = decoded(bytes);
            if (encodeFileName(text) != bytes || !onlyEscapesAreLone(text))
                QFAIL(qPrintable(QStringLiteral("bytes %1 do not round-trip").arg(QString::fromLatin1(bytes.toHex(' ')))));
        }
    }
};

QTEST_APPLESS_MAIN(TestFileNames)
#include "tst_filenames.moc"
