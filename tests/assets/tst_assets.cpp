/*
 * Checks the splash bitmap and application icon resources byte by byte against the BMP and ICO
 * layouts, then loads them through Qt's image readers and QIcon to confirm that Qt sees the same
 * sizes, scaled drawings and transparency.
 */
#include "assets/Assets.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <QtTest>

namespace {

// An unreadable resource yields empty bytes, so the size check that comes first in each test fails
// before any field is read.
QByteArray resource(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads a little-endian T at offset with no bounds check, so the caller must know that offset plus
// sizeof(T) lies inside bytes.
template <typename T>
T field(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

} // namespace

class TestAssets : public QObject
{
    Q_OBJECT

private slots:
    void splashIsAnUncompressed24BitBitmapOfItsSize();
    void splashLoadsAtItsOwnSize();
    void splashIsDrawnForScaledScreens_data();
    void splashIsDrawnForScaledScreens();
    void iconHoldsTwoSixteenColourImages();
    void iconOffersBothSizes();
};

// The expected size follows from the header: 400 pixels of 3 bytes make 1200-byte rows, already a
// multiple of 4 and so unpadded, and 54 + 1200 × 298 = 357654.
void TestAssets::splashIsAnUncompressed24BitBitmapOfItsSize()
{
    const QByteArray bmp = resource(assets::splashPicture);
    QCOMPARE(bmp.size(), 357654);
    QCOMPARE(bmp.left(2), QByteArray("BM"));
    QCOMPARE(field<quint32>(bmp, 2), 357654u);  // file size
    QCOMPARE(field<quint32>(bmp, 10), 54u);     // pixels follow the 54-byte header
    QCOMPARE(field<quint32>(bmp, 14), 40u);     // BITMAPINFOHEADER
    QCOMPARE(field<qint32>(bmp, 18), 400);      // width
    QCOMPARE(field<qint32>(bmp, 22), 298);      // height, bottom-up
    QCOMPARE(field<quint16>(bmp, 28), quint16(24));
    QCOMPARE(field<quint32>(bmp, 30), 0u);      // BI_RGB: uncompressed
}

void TestAssets::splashLoadsAtItsOwnSize()
{
    QImageReader reader(assets::splashPicture);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage picture = reader.read();
    QVERIFY2(!picture.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(picture.size(), QSize(400, 298));
    QVERIFY(!picture.hasAlphaChannel());
}

void TestAssets::splashIsDrawnForScaledScreens_data()
{
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("150%") << assets::splashPicture150 << 1.5;
    QTest::newRow("200%") << assets::splashPicture200 << 2.0;
}

// As many more pixels as the scale, and the same picture: brought down to
// 100% it differs from the bitmap only where edges fall between pixels.
void TestAssets::splashIsDrawnForScaledScreens()
{
    QFETCH(QString, drawing);
    QFETCH(qreal, scale);
    const QImage drawn(drawing);
    // QSize times a qreal rounds each side, so the drawing must match the rounded size exactly.
    QCOMPARE(drawn.size(), assets::splashPictureSize * scale);
    QVERIFY(!drawn.hasAlphaChannel());
    // Smooth scaling averages the extra pixels down, and both images go to RGB32 so that pixel()
    // gives comparable values.
    const QImage reduced = drawn.scaled(assets::splashPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB32);
    const QImage bitmap = QImage(assets::splashPicture).convertToFormat(QImage::Format_RGB32);
    double total = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb a = reduced.pixel(x, y), b = bitmap.pixel(x, y);
            total += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    // This is the mean absolute difference per colour channel on the 0 to 255 scale, taken over
    // three channels of every bitmap pixel, and staying below 4 leaves room for blurred edges.
    const double mean = total / (3.0 * bitmap.width() * bitmap.height());
    QVERIFY2(mean < 4, qPrintable(QStringLiteral("mean difference %1").arg(mean)));
}

void TestAssets::iconHoldsTwoSixteenColourImages()
{
    const QByteArray ico = resource(assets::applicationIcon);
    QVERIFY(ico.size() > 6);
    QCOMPARE(field<quint16>(ico, 2), quint16(1)); // icon, not cursor
    QCOMPARE(field<quint16>(ico, 4), quint16(2));

    QList<int> sizes;
    // An ICO directory is a 6-byte header followed by one 16-byte entry per image, so entries
    // begin at bytes 6 and 22. In an entry, byte 0 is the width, byte 1 the height and byte 2 the
    // colour count.
    for (int entry = 0; entry < 2; ++entry) {
        const qsizetype at = 6 + entry * 16;
        const int size = quint8(ico.at(at));
        sizes << size;
        QCOMPARE(quint8(ico.at(at + 1)), quint8(size));
        QCOMPARE(quint8(ico.at(at + 2)), quint8(16));           // colours
        QCOMPARE(field<quint16>(ico, at + 6), quint16(4));       // bits per pixel
        const quint32 length = field<quint32>(ico, at + 8);
        const quint32 offset = field<quint32>(ico, at + 12);
        // Each image's bytes must lie wholly within the file.
        QVERIFY(offset + length <= quint32(ico.size()));

        // The image itself: a 4-bit bitmap of twice the height (colours, then
        // the AND mask), sixteen palette entries, rows padded to 4 bytes.
        QCOMPARE(field<qint32>(ico, offset + 4), size);
        QCOMPARE(field<qint32>(ico, offset + 8), size * 2);
        QCOMPARE(field<quint16>(ico, offset + 14), quint16(4));
        // Rows round up to whole 32-bit words. At 32 pixels the colour row is 16 bytes and the
        // mask row 4, giving 40 + 64 + 32 × 20 = 744 bytes; at 16 pixels they are 8 and 4, giving
        // 296.
        const int colourRow = (size * 4 + 31) / 32 * 4;
        const int maskRow = (size + 31) / 32 * 4;
        QCOMPARE(length, quint32(40 + 16 * 4 + size * (colourRow + maskRow)));
    }
    // The order matters: the 32-pixel image must be listed first.
    QCOMPARE(sizes, (QList<int>{32, 16}));
}

void TestAssets::iconOffersBothSizes()
{
    QImageReader reader(assets::applicationIcon);
    QCOMPARE(reader.format(), QByteArray("ico"));
    // Qt's ico reader must see both directory entries.
    QCOMPARE(reader.imageCount(), 2);

    const QIcon icon(assets::applicationIcon);
    const QList<QSize> sizes = icon.availableSizes();
    QVERIFY(sizes.contains(QSize(32, 32)));
    QVERIFY(sizes.contains(QSize(16, 16)));
    // QIcon picks the image of the requested size when there is one, so this checks the 16-pixel
    // image and its own mask.
    const QImage small = icon.pixmap(QSize(16, 16)).toImage();
    QCOMPARE(small.size(), QSize(16, 16));
    // The corners are cut by the AND mask; the middle is drawn.
    QCOMPARE(qAlpha(small.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(small.pixel(8, 8)), 255);
}

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
