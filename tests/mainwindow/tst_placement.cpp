/*
 * Checks how the window is fitted on a screen too small for its fixed place. The pure fitting
 * function is fed frames and available areas, then a real window on a 1280 x 720 screen is
 * expanded and collapsed.
 */
#include "mainwindow/WindowPlacement.h"
#include "support/WindowFixture.h"

#include <QScreen>

// The fixed place on a screen too small for it: 1280 x 720, what a
// 1920 x 1080 screen scaled to 150 % offers.
class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void movesUpAndLeftJustEnough_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("fitted");

        const QRect screen(0, 0, 1280, 720);
        QTest::newRow("fits") << QRect(318, 61, 520, 492) << screen << QPoint(318, 61);
        QTest::newRow("touches both edges") << QRect(760, 228, 520, 492) << screen << QPoint(760, 228);
        // The bottom at 61 + 700 = 761 passes 720, so the frame moves up to 720 - 700 = 20. In the
        // next row the right edge at 838 passes 800, so the frame moves left to 280.
        QTest::newRow("runs below") << QRect(318, 61, 520, 700) << screen << QPoint(318, 20);
        QTest::newRow("runs off the right") << QRect(318, 61, 520, 492) << QRect(0, 0, 800, 600) << QPoint(280, 61);
        // Moving up to 600 - 700 = -100 would push the title bar off screen, so the top stops at
        // the available top: 0 here, and 40 below the panel in the next row.
        QTest::newRow("both") << QRect(318, 61, 520, 700) << QRect(0, 0, 800, 600) << QPoint(280, 0);
        QTest::newRow("below a panel at the top") << QRect(318, 61, 520, 700) << QRect(0, 40, 1280, 680)
                                                  << QPoint(318, 40);
        QTest::newRow("taller than the screen keeps its title bar in it")
            << QRect(318, 61, 520, 700) << QRect(0, 0, 1280, 600) << QPoint(318, 0);
        // The second screen's own area bounds the move: 900 + 700 passes 1024, giving 1024 - 700 =
        // 324.
        QTest::newRow("on a second screen") << QRect(1600, 900, 520, 700) << QRect(1280, 0, 1280, 1024)
                                            << QPoint(1600, 324);
        QTest::newRow("never moved down or right") << QRect(-50, -20, 520, 492) << screen << QPoint(-50, -20);
    }
    void movesUpAndLeftJustEnough()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, fitted);
        QCOMPARE(placement::fittedTopLeft(frame, available), fitted);
    }

    void expandedWindowStaysOnTheSmallScreen()
    {
        DesktopRecorder desktop;
        SearchWindow window;
        WindowControls ui(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        // The checks below are worked out for exactly this area, so the fixture's screen must
        // offer it.
        QCOMPARE(available.size(), QSize(1280, 720));

        // Collapsed, the fixed place fits.
        const QPoint fixedPlace(twipsToPixels(window, 4770), twipsToPixels(window, 915));
        QCOMPARE(window.geometry().topLeft(), fixedPlace);

        const int left = window.frameGeometry().left();
        ui.mnuPath->trigger();
        const QRect expanded = window.frameGeometry();
        QCOMPARE(expanded.height(), twipsToPixels(window, 10500));
        // Expanded to 10500 twips, the window no longer fits below its fixed place, so it moves up
        // until its bottom meets the available bottom, without moving sideways.
        QCOMPARE(expanded.bottom(), available.bottom());
        QCOMPARE(expanded.left(), left);
        QVERIFY(available.contains(window.mapToGlobal(ui.cmdExit->geometry().bottomRight())));

        // Collapsing again keeps the place the window has: no jump back.
        QTest::mouseClick(ui.Command1, Qt::LeftButton);
        QCOMPARE(window.frameGeometry().topLeft(), expanded.topLeft());
        QCOMPARE(window.frameGeometry().height(), twipsToPixels(window, 7385));
    }
};

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
