/*
 * Overlays the framed view with a child widget the size of its whole rect and paints each edge one
 * pixel wide, in the colour the style draws on that side of a small probe image. The overlay
 * ignores the mouse and takes no focus, so input still reaches the view and its children. An event
 * filter on the view keeps the overlay's size in step with the view's resizes.
 */
#include "widgets/CrispFrame.h"

#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QStyleOption>

namespace widgets {

CrispFrame::CrispFrame(QFrame &framed)
    : QWidget(&framed)
    , m_framed(framed)
{
    setObjectName(QStringLiteral("crispFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(framed.rect());
    framed.installEventFilter(this);
}

bool CrispFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_framed && event->type() == QEvent::Resize)
        setGeometry(m_framed.rect());
    // Returning the base result lets the view handle its own resize as usual.
    return QWidget::eventFilter(watched, event);
}

void CrispFrame::paintEvent(QPaintEvent *)
{
    // A view drawn without a frame gets no overlay lines.
    if (m_framed.frameWidth() <= 0)
        return;
    // The style's own frame, drawn where every line is a whole pixel, gives
    // each side's colour.
    constexpr int probeSize = 16;
    QImage probe(probeSize, probeSize, QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    {
        QPainter onProbe(&probe);
        QStyleOptionFrame option;
        option.initFrom(&m_framed);
        option.rect = probe.rect();
        option.lineWidth = m_framed.lineWidth();
        option.midLineWidth = m_framed.midLineWidth();
        option.state |= m_framed.frameShadow() == QFrame::Sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        m_framed.style()->drawPrimitive(QStyle::PE_Frame, &option, &onProbe, &m_framed);
    }
    // Each side's colour is sampled at the middle of that probe edge, away from the corners where
    // two sides meet and could blend.
    const int middle = probeSize / 2, last = probeSize - 1;
    QPainter painter(this);
    painter.fillRect(0, 0, width(), 1, probe.pixelColor(middle, 0));
    painter.fillRect(0, height() - 1, width(), 1, probe.pixelColor(middle, last));
    painter.fillRect(0, 0, 1, height(), probe.pixelColor(0, middle));
    painter.fillRect(width() - 1, 0, 1, height(), probe.pixelColor(last, middle));
}

} // namespace widgets
