#pragma once

#include <QEvent>
#include <QObject>

// Listed among the sources of each test that uses it, so that it is moc'ed.
// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
    Q_OBJECT
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};
