#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

// The splash window: a borderless picture that, one second after it loads,
// shows the main window, stops its timer and closes. Esc at any moment asks
// for the start-up search to stop, and before the hand-over starts it.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    // showMainWindow may run the event loop for as long as it likes.
    explicit Form1(std::function<void()> showMainWindow, QWidget *parent = nullptr);

signals:
    void stopRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Timer1Tick();

    std::function<void()> m_showMainWindow;
    QLabel *Image1;
    QTimer *Timer1;
    bool m_handingOver = false;
};
