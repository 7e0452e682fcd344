#pragma once

#include <QMargins>
#include <QObject>
#include <QTimer>

class QWidget;

// The main window's two heights, each an outer height: frame and title bar
// included. Only the window manager knows the frame, some time after the
// window is shown, and it tells no widget when; the height is made right
// again once it has. The window keeps its fixed place unless that would
// put Exit off a small or scaled screen.
class WindowHeight : public QObject
{
    Q_OBJECT

public:
    // In twips: the client's width, and each height with the height of the
    // client, the window's central widget, at that height.
    struct Layout
    {
        int clientWidth;
        int collapsed;
        int collapsedClient;
        int expanded;
        int expandedClient;
    };

    WindowHeight(QWidget &window, QWidget &client, Layout layout);

    void collapse() { set(m_layout.collapsed); }
    void expand() { set(m_layout.expanded); }
    // Once the window is shown, and while the window manager frames it.
    void followFrame();

private:
    void set(int twips);
    void keepOnScreen();
    void checkFrame();

    static constexpr int maxFramePolls = 40;
    QWidget &m_window;
    QWidget &m_client;
    const Layout m_layout;
    int m_twips;
    QMargins m_appliedFrame;
    QTimer m_frameWatch;
    int m_framePolls = 0;
};
