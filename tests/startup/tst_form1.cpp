/*
 * Tests the Form1 splash window: its twip-to-pixel sizing, frameless black look and centred
 * placement, its repeating one-second timer, and how a tick hands over through the callback given
 * to the constructor. Each test builds a Form1 with a callback that records what it sees when
 * called, finds the timer by its object name, and watches ticks, shows, visibility, cursor and
 * stop requests from outside. Two helpers spin a local event loop for a set time and count Show
 * events. One test runs the application's own event loop to see whether closing the splash could
 * end the program.
 */
#include "assets/Assets.h"
#include "startup/Form1.h"
#include "widgets/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Counts the times a widget is shown.
class ShowCounter : public QObject
{
    Q_OBJECT

public:
    // Checked to be 1 at the end, proving the splash is never shown again.
    int shows = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        // Returning false lets the event reach the widget unchanged.
        return false;
    }
};

// Runs a nested loop for the given time, so timers and queued events are delivered while a
// callback is still running; this stretches a load over real seconds.
void spinEventLoop(int milliseconds)
{
    QEventLoop loop;
    // The loop is the timer's context, so the quit is dropped if the loop is gone first.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QTimer *timerOf(Form1 &splash)
{
    // Searches children recursively and yields null when no QTimer has that name.
    return splash.findChild<QTimer *>(QStringLiteral("Timer1"));
}

} // namespace

class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void twipsBecomePixelsAtTheScreensDpi_data();
    void twipsBecomePixelsAtTheScreensDpi();
    void splashIsABorderlessBlackPictureCentredOnScreen();
    void timerRunsFromLoadAtOneSecond();
    void oneTickShowsTheMainWindowOnceAndCloses();
    void ticksDuringALongLoadChangeNothing();
    void applicationOutlivesTheSplash_data();
    void applicationOutlivesTheSplash();
    void busyWhileHandingOver();
    void escapeAsksToStopAtAnyMoment_data();
    void escapeAsksToStopAtAnyMoment();
    void screenReadersHearQuorvel();
};

void TestForm1::twipsBecomePixelsAtTheScreensDpi_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<int>("pixels");

    // At 96 dpi a pixel is 15 twips, so 5985 / 15 = 399 exactly.
    QTest::newRow("splash width") << 5985 << 96.0 << 399;
    QTest::newRow("splash height") << 4500 << 96.0 << 300;
    QTest::newRow("picture width") << 6000 << 96.0 << 400;
    QTest::newRow("picture height") << 4470 << 96.0 << 298;
    QTest::newRow("one pixel") << 15 << 96.0 << 1;
    // At 120 dpi a pixel is 12 twips: 4500 / 12 = 375.
    QTest::newRow("120 dpi") << 4500 << 120.0 << 375;
    // At 144 dpi a pixel is 10 twips: 5985 / 10 = 598.5, expected as 599.
    QTest::newRow("144 dpi rounds half up") << 5985 << 144.0 << 599;
}

void TestForm1::twipsBecomePixelsAtTheScreensDpi()
{
    QFETCH(int, twips);
    QFETCH(qreal, dpi);
    QFETCH(int, pixels);
    QCOMPARE(widgets::twipsToPixels(twips, dpi), pixels);
}

void TestForm1::splashIsABorderlessBlackPictureCentredOnScreen()
{
    Form1 splash([] {});
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));

    QCOMPARE(splash.windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(splash.windowType(), Qt::SplashScreen);
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));

    const QScreen *screen = splash.screen();
    const qreal dpi = screen->logicalDotsPerInch();
    // Expected size is worked out at the screen's own dpi, so the check holds on any screen.
    QCOMPARE(splash.size(), QSize(widgets::twipsToPixels(5985, dpi), widgets::twipsToPixels(4500, dpi)));
    const QPoint offCentre = splash.frameGeometry().center() - screen->geometry().center();
    // Up to 2 pixels off centre is accepted; the failure message prints the offset.
    QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));

    const auto *image = splash.findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(image);
    // The label is compared with fixed pixel values, not converted at the screen's dpi.
    QCOMPARE(image->geometry(), QRect(0, 0, 400, 298));
    QCOMPARE(image->frameWidth(), 0);

    // Drawn pixel for pixel from the top-left corner, black where it ends: at
    // 100% the bitmap, on a scaled screen the drawing made for that scale.
    const QImage shown = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = shown.devicePixelRatio();
    // Only scales 2 and 1.5 have their own drawing; any other scale takes the base picture, and
    // the size check below then fails unless the scale is 1.
    const QString drawn = scale == 2 ? assets::splashPicture200 : scale == 1.5 ? assets::splashPicture150 : assets::splashPicture;
    const QImage picture = QImage(drawn).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), assets::splashPictureSize * scale);
    // At 96 dpi the window is 399 wide and the picture 400, so the width is clipped to the
    // narrower; the window's 300 height exceeds the picture's 298.
    const QRect pictureShown(0, 0, std::min(shown.width(), picture.width()), picture.height());
    QVERIFY(shown.copy(pictureShown) == picture.copy(pictureShown));
    // The strip below the picture exists only when the window is taller; one pixel on its bottom
    // row must be black.
    if (shown.height() > picture.height())
        QCOMPARE(QColor(shown.pixel(10, shown.height() - 1)), QColor(Qt::black));
}

void TestForm1::timerRunsFromLoadAtOneSecond()
{
    Form1 splash([] {});
    QTimer *timer = timerOf(splash);
    QVERIFY(timer);
    // Already running straight after construction, before the splash is shown.
    QVERIFY(timer->isActive());
    QVERIFY(!timer->isSingleShot());
    QCOMPARE(timer->interval(), 1000);
}

void TestForm1::oneTickShowsTheMainWindowOnceAndCloses()
{
    int shown = 0;
    bool splashVisibleMeanwhile = false;
    // Declared before construction so the callback can reach the splash through the captured
    // pointer, which is set by the time it runs.
    std::unique_ptr<Form1> splash;
    splash = std::make_unique<Form1>([&] {
        ++shown;
        // Seeing the splash visible here shows it closes only after the callback returns.
        splashVisibleMeanwhile = splash->isVisible();
    });
    QTimer *timer = timerOf(*splash);
    int ticks = 0;
    connect(timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
    splash->show();

    // Three seconds leave room for the first tick at one second.
    QTRY_COMPARE_WITH_TIMEOUT(shown, 1, 3000);
    QVERIFY(splashVisibleMeanwhile);
    QVERIFY(!splash->isVisible());
    // A stopped timer ticks no more; what was already queued comes now.
    QVERIFY(!timer->isActive());
    // Delivers anything already queued; ticks staying 1 proves nothing slipped through after the
    // stop.
    QCoreApplication::processEvents();
    QCOMPARE(ticks, 1);
    QCOMPARE(shown, 1);
}

// Qt's dispatchers do not hand a timer its next tick while its handler
// still runs, so this load also delivers ticks the way a dispatcher that
// does would: straight into the timer, in the middle of the first tick.
void TestForm1::ticksDuringALongLoadChangeNothing()
{
    int shown = 0;
    int ticks = 0;
    int ticksDuringLoad = 0;
    bool splashVisibleAtEndOfLoad = false;
    std::unique_ptr<Form1> splash;
    splash = std::make_unique<Form1>([&] {
        // A second call still bumps the count, which the later comparison with 1 catches.
        if (++shown > 1)
            return;
        QTimer *timer = timerOf(*splash);
        const int ticksBefore = ticks;
        for (int second = 0; second < 3; ++second) {
            spinEventLoop(1000);
            // Sending a timer event with the timer's id makes it emit timeout synchronously inside
            // the callback.
            QTimerEvent tick(timer->timerId());
            QCoreApplication::sendEvent(timer, &tick);
        }
        // The extra half second lets queued ticks arrive before counting.
        spinEventLoop(500);
        ticksDuringLoad = ticks - ticksBefore;
        splashVisibleAtEndOfLoad = splash->isVisible();
    });
    QTimer *timer = timerOf(*splash);
    connect(timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ShowCounter splashShows;
    splash->installEventFilter(&splashShows);
    splash->show();

    // Ten seconds cover the first tick plus the 3.5 seconds of load.
    QTRY_VERIFY_WITH_TIMEOUT(!splash->isVisible(), 10000);
    QVERIFY2(ticksDuringLoad >= 3, qPrintable(QString::number(ticksDuringLoad)));
    QCOMPARE(shown, 1);
    QVERIFY(splashVisibleAtEndOfLoad);
    QVERIFY(!timer->isActive());

    const int ticksAtClose = ticks;
    QCoreApplication::processEvents();
    QCOMPARE(ticks, ticksAtClose);
    QCOMPARE(shown, 1);
    QCOMPARE(splashShows.shows, 1);
}

void TestForm1::applicationOutlivesTheSplash_data()
{
    QTest::addColumn<bool>("windowClosesFirst");
    QTest::addColumn<bool>("splashClosedEarly");
    QTest::addColumn<bool>("showsMainWindow");
    QTest::addColumn<bool>("stillRunning");

    // Columns: whether a parentless prompt closes first, whether the splash is closed at 300 ms,
    // whether the main window is shown, and whether the program should still be running.
    QTest::newRow("main window shown at once") << false << false << true << true;
    QTest::newRow("another window closes before the main window shows") << true << false << true << true;
    QTest::newRow("splash closed before the first tick") << false << true << true << true;
    // With no window left at all, nothing would keep the program alive.
    QTest::newRow("no main window") << false << false << false << false;
}

// The application's own event loop runs here, so that a last window closing
// could really end it.
void TestForm1::applicationOutlivesTheSplash()
{
    QFETCH(bool, windowClosesFirst);
    QFETCH(bool, splashClosedEarly);
    QFETCH(bool, showsMainWindow);
    QFETCH(bool, stillRunning);
    // Only the watch exits with this code; a last-window quit gives 0 and the timeout -1.
    const int stillRunningCode = 42;

    std::unique_ptr<QWidget> mainWindow;
    Form1 splash([&] {
        if (windowClosesFirst) {
            QWidget prompt; // no parent, as a first-run prompt may have
            prompt.show();
            // The prompt closes at 1.5 s inside a 2 s spin, while the splash is the only other
            // window.
            QTimer::singleShot(1500, &prompt, &QWidget::close);
            spinEventLoop(2000);
        }
        // Always created, so the watch can start counting; shown only when the row asks.
        mainWindow = std::make_unique<QWidget>();
        if (showsMainWindow)
            mainWindow->show();
    });
    splash.show();
    if (splashClosedEarly)
        QTimer::singleShot(300, &splash, &QWidget::close);

    // Once the hand-over is over and the splash gone, give a pending quit
    // time to arrive before declaring the program still running.
    QTimer watch;
    int quietPolls = 0;
    connect(&watch, &QTimer::timeout, this, [&] {
        // Counting waits until the callback has made the main window and the splash is hidden.
        if (!mainWindow || splash.isVisible())
            return;
        // Ten polls 50 ms apart give half a second for a pending quit to arrive.
        if (++quietPolls == 10)
            QCoreApplication::exit(stillRunningCode);
    });
    watch.start(50);
    // A hang fails the comparison instead of blocking the run.
    QTimer::singleShot(15000, this, [] { QCoreApplication::exit(-1); });

    const int code = QApplication::exec();
    QCOMPARE(code == stillRunningCode, stillRunning);
    QVERIFY(mainWindow);
    QVERIFY(!splash.isVisible());
    if (stillRunning)
        QVERIFY(mainWindow->isVisible());
}

void TestForm1::busyWhileHandingOver()
{
    Qt::CursorShape duringLoad = Qt::ArrowCursor;
    std::unique_ptr<Form1> splash;
    splash = std::make_unique<Form1>([&] { duringLoad = splash->cursor().shape(); });
    splash->show();
    // Before the first tick the cursor is still the arrow.
    QCOMPARE(splash->cursor().shape(), Qt::ArrowCursor);
    QTRY_VERIFY_WITH_TIMEOUT(!splash->isVisible(), 3000);
    QCOMPARE(duringLoad, Qt::BusyCursor);
    // The busy cursor is dropped again once the hand-over ends.
    QCOMPARE(splash->cursor().shape(), Qt::ArrowCursor);
}

void TestForm1::escapeAsksToStopAtAnyMoment_data()
{
    QTest::addColumn<bool>("beforeTheFirstTick");
    QTest::newRow("before the first tick") << true;
    QTest::newRow("while handing over") << false;
}

// Esc before the first tick asks for the stop and hands over at once, with
// the timer yet to tick; Esc during the hand-over (where the start-up search
// runs) asks for the stop and changes nothing else.
void TestForm1::escapeAsksToStopAtAnyMoment()
{
    QFETCH(bool, beforeTheFirstTick);
    int stops = 0;
    // -1 means the callback never ran.
    int stopsSeenByLoad = -1;
    int loads = 0;
    std::unique_ptr<Form1> splash;
    splash = std::make_unique<Form1>([&] {
        ++loads;
        if (!beforeTheFirstTick)
            QTest::keyClick(splash.get(), Qt::Key_Escape);
        stopsSeenByLoad = stops;
    });
    connect(splash.get(), &Form1::stopRequested, this, [&stops] { ++stops; });
    int ticks = 0;
    connect(timerOf(*splash), &QTimer::timeout, this, [&ticks] { ++ticks; });
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash.get()));
    if (beforeTheFirstTick) {
        QTest::keyClick(splash.get(), Qt::Key_Escape);
        // Straight after Esc no tick has come, yet the load has run once.
        QCOMPARE(ticks, 0);
        QCOMPARE(loads, 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!splash->isVisible(), 3000);
    // In both rows the stop is requested before the load reads the count.
    QCOMPARE(stopsSeenByLoad, 1);
    QCOMPARE(stops, 1);
    QCOMPARE(loads, 1);
    // The timer ends stopped whichever way the hand-over began.
    QVERIFY(!timerOf(*splash)->isActive());
}

void TestForm1::screenReadersHearQuorvel()
{
    Form1 splash([] {});
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&splash);
    QVERIFY(reader);
    // The accessible name differs from the window title, which is checked next.
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Quorvel"));
    QCOMPARE(splash.windowTitle(), QStringLiteral("Form1"));
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
