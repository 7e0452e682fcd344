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
};

QTEST_MAIN(TestScales)
#include "tst_scales.moc"
