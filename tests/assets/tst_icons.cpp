/*
 * Loads each PNG from the artwork folder fixed at build time and checks its shape and
 * transparency, then renders the SVG at the same size with the external rsvg-convert tool and
 * compares it with the PNG pixel by pixel.
 */
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

// The icon files the desktop's hicolor theme gets: every size is there, and
// the scalable one is the same drawing as the pixel ones.
class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    void eachSizeIsASquareWithSeeThroughCorners_data();
    void eachSizeIsASquareWithSeeThroughCorners();
    void scalableIconDrawsWhatThePixelIconsShow_data();
    void scalableIconDrawsWhatThePixelIconsShow();
};

namespace {

const QString artwork = QStringLiteral(QUORVEL_ARTWORK_DIR);

// Both images go to premultiplied RGBA so that they compare in one format; a missing file gives a
// null image, which fails the size check.
QImage pixelIcon(int size)
{
    return QImage(QStringLiteral("%1/quorvel-%2.png").arg(artwork).arg(size))
        .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

// Adds one row per size, named by its number, under the column "size" that the tests fetch.
void addSizes(std::initializer_list<int> sizes)
{
    QTest::addColumn<int>("size");
    for (int size : sizes)
        QTest::addRow("%d", size) << size;
}

} // namespace

void TestIcons::eachSizeIsASquareWithSeeThroughCorners_data()
{
    addSizes({16, 32, 48, 64, 128, 256});
}

void TestIcons::eachSizeIsASquareWithSeeThroughCorners()
{
    QFETCH(int, size);
    const QImage icon = pixelIcon(size);
    QCOMPARE(icon.size(), QSize(size, size));
    // Three corners must be fully transparent and the centre fully opaque.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(size - 1, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(0, size - 1)), 0);
    QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
}

void TestIcons::scalableIconDrawsWhatThePixelIconsShow_data()
{
    // Only the sizes from 48 up are compared with the scalable drawing.
    addSizes({48, 64, 128, 256});
}

void TestIcons::scalableIconDrawsWhatThePixelIconsShow()
{
    QFETCH(int, size);
    // The rendered file lives in a directory that is removed with its contents when the test
    // returns.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString rendered = scratch.filePath(QStringLiteral("rendered.png"));
    QProcess converter;
    converter.start(QStringLiteral("rsvg-convert"),
                    {QStringLiteral("--width=%1").arg(size), QStringLiteral("--height=%1").arg(size),
                     QStringLiteral("--output=%1").arg(rendered), artwork + QStringLiteral("/quorvel.svg")});
    // waitForFinished returns false when the tool cannot start or runs longer than its default 30
    // seconds.
    QVERIFY2(converter.waitForFinished(), "rsvg-convert (librsvg2-bin) did not run");
    QCOMPARE(converter.exitCode(), 0);
    const QImage drawn = QImage(rendered).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const QImage painted = pixelIcon(size);
    QCOMPARE(drawn.size(), painted.size());

    // Two renderers never agree on every anti-aliased edge pixel, but a
    // shape moved, left out or coloured otherwise shows up in both figures.
    double totalDifference = 0;
    int farApart = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb a = drawn.pixel(x, y), b = painted.pixel(x, y);
            // A pixel's difference is the largest of its four channel differences, alpha included.
            const int difference = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                             std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            totalDifference += difference;
            farApart += difference > 64;
        }
    }
    // At 256 pixels the mean over 65536 pixels must stay under 2, and fewer than 65536 / 200 = 327
    // pixels may differ by more than 64. At 48 pixels, integer division sets that limit at 11.
    const double meanDifference = totalDifference / (size * size);
    QVERIFY2(meanDifference < 2, qPrintable(QStringLiteral("mean difference %1").arg(meanDifference)));
    QVERIFY2(farApart < size * size / 200, qPrintable(QStringLiteral("%1 pixels far apart").arg(farApart)));
}

QTEST_GUILESS_MAIN(TestIcons)
#include "tst_icons.moc"
