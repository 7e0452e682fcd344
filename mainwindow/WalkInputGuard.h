#pragma once

#include <QObject>
#include <functional>
#include <initializer_list>

class QWidget;

// While a search runs, the walk owns the folder browser: the user's clicks,
// keys and wheel turns on these controls are dropped. The controls keep
// their look, and Tab, Enter and Esc still reach the window.
class WalkInputGuard : public QObject
{
public:
    WalkInputGuard(std::function<bool()> searchRunning, std::initializer_list<QWidget *> controls);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> m_searchRunning;
};
