#include "mainwindow/WindowHeight.h"

#include "mainwindow/WindowPlacement.h"
#include "widgets/Twips.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

WindowHeight::WindowHeight(QWidget &window, QWidget &client, Layout layout)
    : QObject(&window)
    , m_window(window)
    , m_client(client)
    , m_layout(layout)
    , m_twips(layout.collapsed)
{
    m_frameWatch.setInterval(50);
    connect(&m_frameWatch, &QTimer::timeout, this, &WindowHeight::checkFrame);
}

// Frame and menu bar need not grow with the scale as the layout does, so
// the collapsed height can reach below the result panel; the layout then
// ends above the browser panel, and the window's own colour shows there
// as between the panels, never a strip of the browser panel.
void WindowHeight::set(int twips)
{
    m_twips = twips;
    m_appliedFrame = m_window.windowHandle() ? m_window.windowHandle()->frameMargins() : QMargins();
    const int clientHeight = widgets::twipsToPixels(m_window, twips) - m_appliedFrame.top() - m_appliedFrame.bottom();
    const bool collapsed = twips == m_layout.collapsed;
    m_client.setFixedHeight(widgets::twipsToPixels(m_window, collapsed ? m_layout.collapsedClient : m_layout.expandedClient));
    m_window.setFixedSize(widgets::twipsToPixels(m_window, m_layout.clientWidth), clientHeight);
    keepOnScreen();
}

// The fixed place suits a screen at 96 dots per inch; on a smaller or more
// scaled one the window moves just far enough to keep Exit reachable.
void WindowHeight::keepOnScreen()
{
    if (!m_window.screen())
        return;
    const QRect outer = m_window.frameGeometry();
    const QPoint fitted = placement::fittedTopLeft(outer, m_window.screen()->availableGeometry());
    // Moved as the client area, which keeps its place while a window
    // manager has yet to draw the frame around it.
    if (fitted != outer.topLeft())
        m_window.setGeometry(m_window.geometry().translated(fitted - outer.topLeft()));
}

void WindowHeight::followFrame()
{
    set(m_twips);
    m_framePolls = 0;
    m_frameWatch.start();
}

void WindowHeight::checkFrame()
{
    const QMargins frame = m_window.windowHandle()->frameMargins();
    if (frame != m_appliedFrame)
        set(m_twips);
    if (!frame.isNull() || ++m_framePolls >= maxFramePolls)
        m_frameWatch.stop();
}
