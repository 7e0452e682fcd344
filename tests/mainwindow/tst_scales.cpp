#include "support/WindowFixture.h"

#include <QScreen>

namespace {

// The part of a control that its panels and the window leave in sight, in
// the window's coordinates.
QRect inSight(const QWidget &control)
{
    QRect part = control.rect();
    for (const QWidget *w = &control; !w->isWindow(); w = w->parentWidget())
        part = part.translated(w->pos()) & w->parentWidget()->rect();
    return part;
}

int darkness(QRgb pixel)
{
    return 255 - qGray(pixel);
}

// The darkest pixel the window shows along one edge of a control: the
// device pixels that its outermost logical pixel on that side covers, at a
// quarter, half and three quarters of the edge's length.
int darkestAlongEdge(const QImage &shown, const QWidget &window, const QWidget &control, Qt::Edge edge)
{
    const qreal dpr = shown.devicePixelRatio();
    const QRect r(control.mapTo(&window, QPoint()), control.size());
    const bool across = edge == Qt::TopEdge || edge == Qt::BottomEdge;
    const int outer = edge == Qt::TopEdge ? r.top() : edge == Qt::BottomEdge ? r.bottom() : edge == Qt::LeftEdge ? r.left() : r.right();
    const int first = qFloor(outer * dpr), last = qCeil((outer + 1) * dpr) - 1;
    int darkest = 0;
    for (const qreal along : {0.25, 0.5, 0.75}) {
        const int at = qRound(((across ? r.left() : r.top()) + along * (across ? r.width() : r.height())) * dpr);
        for (int band = first; band <= last; ++band)
            darkest = std::max(darkest, darkness(across ? shown.pixel(at, band) : shown.pixel(band, at)));
    }
    return darkest;
}

} // namespace

// Both heights at the scale this run is given (QT_SCALE_FACTOR or
// QT_FONT_DPI): the offscreen platform's frame, like a window manager's,
// keeps its size in device pixels while the layout grows.
class TestScales : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopRecorder> desktop;
    std::unique_ptr<SearchWindow> window;
    std::unique_ptr<WindowControls> ui;

private slots:
    void init()
    {
        desktop = std::make_unique<DesktopRecorder>();
        window = std::make_unique<SearchWindow>();
        ui = std::make_unique<WindowControls>(*window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        qInfo("scale %g, %g dots per inch, frame %d+%d", window->devicePixelRatio(),
              window->screen()->logicalDotsPerInch(), window->windowHandle()->frameMargins().top(),
              window->windowHandle()->frameMargins().bottom());
    }
    void cleanup()
    {
        ui.reset();
        window.reset();
        desktop.reset();
    }

    void collapsedShowsTheResultsAndNothingOfTheBrowserPanel()
    {
        QCOMPARE(window->frameGeometry().height(), twipsToPixels(*window, 7385));
        QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
        for (QWidget *hidden : std::initializer_list<QWidget *>{ui->Picture1, ui->Command1, ui->cmdSearch, ui->cmdExit})
            QVERIFY2(inSight(*hidden).isEmpty(), qPrintable(hidden->objectName()));
        QCOMPARE(inSight(*ui->lstFoundFilesView).size(), ui->lstFoundFilesView->size());
        // Whatever the window shows below the result panel is its own colour.
        const QImage shown = window->grab().toImage();
        const QRgb background = window->palette().color(QPalette::Window).rgb();
        const qreal dpr = shown.devicePixelRatio();
        const int belowResults = ui->Picture2->mapTo(window.get(), QPoint(0, ui->Picture2->height())).y();
        for (int y = qCeil(belowResults * dpr); y < shown.height(); ++y)
            QCOMPARE(shown.pixel(shown.width() / 2, y), background);
    }

    void expandedShowsTheWholeLayout()
    {
        ui->mnuPath->trigger();
        QCOMPARE(window->frameGeometry().height(), twipsToPixels(*window, 10500));
        QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry().topLeft()));
        for (QWidget *shown : std::initializer_list<QWidget *>{ui->Picture1, ui->Command1, ui->cmdSearch, ui->cmdExit})
            QCOMPARE(inSight(*shown).size(), shown->size());
    }

    // Frames are one logical pixel wide, which a fractional scale spreads
    // over parts of device pixels; every side must still show.
    void everyFrameOfTheBrowserPanelIsWhole_data()
    {
        QTest::addColumn<QString>("control");
        for (const char *name : {"txtSearchSpec", "drvList", "dirList", "filList"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyFrameOfTheBrowserPanelIsWhole()
    {
        QFETCH(QString, control);
        ui->mnuPath->trigger();
        const QWidget *framed = window->findChild<QWidget *>(control);
        QVERIFY(framed);
        const QImage shown = window->grab().toImage();
        const int frame = darkestAlongEdge(shown, *window, *framed, Qt::TopEdge);
        const int panel = darkness(ui->Picture1->palette().color(QPalette::Window).rgb());
        QVERIFY2(frame > panel + 32, qPrintable(QString::number(frame)));
        for (const Qt::Edge edge : {Qt::LeftEdge, Qt::RightEdge, Qt::BottomEdge}) {
            const int side = darkestAlongEdge(shown, *window, *framed, edge);
            QVERIFY2(side >= frame - 24, qPrintable(QStringLiteral("side %1: %2, top %3").arg(edge).arg(side).arg(frame)));
        }
    }
};

QTEST_MAIN(TestScales)
#include "tst_scales.moc"
