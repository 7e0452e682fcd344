/*
 * Drops input on the given controls while the search-running callback returns true. Mouse, wheel,
 * context-menu, drop and input-method events are swallowed, and so are key presses and releases
 * unless they are Tab, Backtab, Return, Enter, Escape or carry Alt. With no search running, every
 * event passes.
 */
#include "mainwindow/WalkInputGuard.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool passesThrough(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return key->modifiers() & Qt::AltModifier;
    }
}

} // namespace

WalkInputGuard::WalkInputGuard(std::function<bool()> searchRunning, std::initializer_list<QWidget *> controls)
    : m_searchRunning(std::move(searchRunning))
{
    for (QWidget *control : controls) {
        control->installEventFilter(this);
        // A scroll area receives its mouse events on its viewport rather than on itself, so the
        // viewport is filtered too.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
            area->viewport()->installEventFilter(this);
    }
}

bool WalkInputGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_searchRunning())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return !passesThrough(static_cast<QKeyEvent *>(event));
    default:
        return QObject::eventFilter(watched, event);
    }
}
