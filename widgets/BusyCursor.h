#pragma once

#include <QPointer>
#include <QWidget>

namespace widgets {

// Shows the arrow with a busy sign over a window that has no cursor of its
// own, for as long as this lives; the window still answers meanwhile. The
// window's usual cursor comes back afterwards, also when it has closed in
// between.
class BusyCursor
{
public:
    explicit BusyCursor(QWidget *window);
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    QPointer<QWidget> m_window;
};

} // namespace widgets
