/*
 * Tests fileUrlFromEncodedPath, which builds a file URL from raw path bytes, and fileUrlOfPath,
 * which builds it from the same path held as decoded text. Blanks, '#', '?', '%', quotes, ';', '&'
 * and every byte above ASCII come out percent-encoded. The URL therefore has no fragment or query
 * and names exactly the bytes given. Both routes must give the same encoded URL.
 */
#include "filesystem/Failure.h"
#include "filesystem/FileNames.h"
#include "filesystem/FileUrl.h"

#include <QStringDecoder>
#include <QTest>

using namespace filesystem;

namespace {

bool isUtf8(const QByteArray &bytes)
{
    // The bytes are decoded only to learn whether the decoder met an invalid sequence.
    QStringDecoder decoder(QStringDecoder::Utf8);
    [[maybe_unused]] const QString text = decoder(bytes);
    return !decoder.hasError();
}

} // namespace

// The file URL that names a file exactly: what the desktop opener is handed
// and what a dragged result carries.
class TestFileUrl : public QObject
{
    Q_OBJECT

private slots:
    void fileUrlEncodesEveryAwkwardByte_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("encoded");

        QTest::newRow("plain") << QByteArray("/home/ann/list.m3u") << QByteArray("file:///home/ann/list.m3u");
        QTest::newRow("blanks") << QByteArray("/home/ann/My Music/a b.m3u")
                                << QByteArray("file:///home/ann/My%20Music/a%20b.m3u");
        QTest::newRow("hash") << QByteArray("/music/#1/x#.m3u") << QByteArray("file:///music/%231/x%23.m3u");
        QTest::newRow("question mark") << QByteArray("/music/why?.m3u") << QByteArray("file:///music/why%3F.m3u");
        // A '%' in the name is escaped itself, so "%25" becomes "%2525" and is not read as an
        // escape.
        QTest::newRow("percent") << QByteArray("/music/100%25.m3u") << QByteArray("file:///music/100%2525.m3u");
        QTest::newRow("non-ASCII") << QByteArray("/music/zo\xc3\xab/\xe6\x97\xa5.m3u")
                                   << QByteArray("file:///music/zo%C3%AB/%E6%97%A5.m3u");
        QTest::newRow("quotes and semicolon") << QByteArray("/a'b\"c;d&e.m3u")
                                              << QByteArray("file:///a%27b%22c%3Bd%26e.m3u");
        // Bytes that are not UTF-8 are percent-encoded as they are, with nothing replaced.
        QTest::newRow("byte that is not UTF-8") << QByteArray("/music/caf\xe9.m3u")
                                                << QByteArray("file:///music/caf%E9.m3u");
        QTest::newRow("bytes that are not UTF-8 in a folder and a name")
            << QByteArray("/m\xff\xfe/\xc3(\x80.m3u") << QByteArray("file:///m%FF%FE/%C3%28%80.m3u");
        QTest::newRow("root") << QByteArray("/") << QByteArray("file:///");
    }
    void fileUrlEncodesEveryAwkwardByte()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, encoded);

        const QUrl url = fileUrlFromEncodedPath(path);
        QVERIFY(url.isValid());
        QVERIFY(url.isLocalFile());
        QVERIFY(!url.hasFragment());
        QVERIFY(!url.hasQuery());
        QCOMPARE(url.toEncoded(), encoded);
        // Only a UTF-8 path can be compared as text, because QString::fromUtf8 would replace other
        // bytes.
        if (isUtf8(path))
            QCOMPARE(url.toLocalFile(), QString::fromUtf8(path));
        // The path as read from disk and held as text names the same bytes.
        QCOMPARE(fileUrlOfPath(decodeFileName(path.constData(), path.size())).toEncoded(), encoded);
    }

    void textHoldingANulNamesNoFile()
    {
        // Text holding a NUL names no file, so fileUrlOfPath throws Failure.
        QVERIFY_THROWS_EXCEPTION(Failure, fileUrlOfPath(QStringLiteral("/music/a.m3u") + QChar(u'\0') + QStringLiteral("x")));
    }
};

QTEST_GUILESS_MAIN(TestFileUrl)
#include "tst_fileurl.moc"
