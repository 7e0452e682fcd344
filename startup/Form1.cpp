#include "Form1.h"

#include "widgets/Twips.h"
#include "assets/Assets.h"
#include "widgets/BusyCursor.h"
#include "process/Process.h"

#include <QEventLoopLocker>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

Form1::Form1(std::function<void()> showMainWindow, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_showMainWindow(std::move(showMainWindow))
    , Image1(new QLabel(this))
    , Timer1(new QTimer(this))
{
    // A splash window never counts as the program's last window, so closing
    // it never ends the program.
    setWindowTitle(QStringLiteral("Form1"));
    // Nothing displays the title, but screen readers would read it.
    setAccessibleName(process::applicationTitle);

    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    const qreal dpi = screen()->logicalDotsPerInch();
    setFixedSize(widgets::twipsToPixels(5985, dpi), widgets::twipsToPixels(4500, dpi));
    QRect placement(QPoint(), size());
    placement.moveCenter(screen()->geometry().center());
    move(placement.topLeft());

    // At its own size; the window's right edge cuts off its last column. On
    // a scaled screen, the drawing made for that scale, or the nearest one
    // scaled to it, so it stays sharp.
    QIcon drawings(assets::splashPicture);
    drawings.addFile(assets::splashPicture150);
    drawings.addFile(assets::splashPicture200);
    const QPixmap picture = drawings.pixmap(assets::splashPictureSize, devicePixelRatioF());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(picture);
    Image1->setGeometry(QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize()));

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1Tick);
    Timer1->start();
}

void Form1::Timer1Tick()
{
    // The main window loads inside the first tick and may run the event loop
    // meanwhile; the ticks that arrive then have nothing left to do.
    if (m_handingOver)
        return;
    m_handingOver = true;

    // A window closing during the load (a message box, say) must not end the
    // program before the main window is up.
    const QEventLoopLocker keepRunning;
    {
        const widgets::BusyCursor busy(this);
        m_showMainWindow();
    }
    Timer1->stop();
    close();
}

// Window managers leave a splash without the keyboard focus; it asks for it
// as it maps, so that Esc reaches it from the first moment.
void Form1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    activateWindow();
}

// Before the hand-over Esc keeps the start-up search from starting and hands
// over at once; during it, it stops the search.
void Form1::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    emit stopRequested();
    Timer1Tick();
}
