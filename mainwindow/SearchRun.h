#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace browser {
class FolderBrowser;
} // namespace browser

// The main window's searches, one at a time: the Search command with its
// navigate-first rule, the start-up search of the remembered folder, Esc,
// and winding a search up when the window goes. While a search walks it
// holds the browser's lock; while it waits for a folder being opened, the
// window answers and the folder the user chooses meanwhile is waited for.
class SearchRun : public QObject
{
    Q_OBJECT

public:
    // `window` shows the busy pointer while a search runs or waits.
    SearchRun(browser::FolderBrowser &browser, QWidget &window, QObject *parent = nullptr);

    // A walk, or a wait for a folder being opened before one.
    bool running() const;

    // The Search command: with a folder highlighted but not opened, opens it
    // and searches nothing; otherwise searches the folder shown with the
    // pattern box's text. Ignored while a search runs.
    void press();
    // The start-up search: puts the browser on the remembered folder, waits
    // for it and searches it with the remembered pattern. `cannotBeOpened`
    // runs when it turns out the folder cannot be shown, also after Esc.
    void searchRemembered(const QString &folder, const QString &pattern, std::function<void()> cannotBeOpened);

    // Esc: a running walk stops at its next yield, a wait ends; before the
    // start-up search, keeps it from starting.
    void requestStop() { m_stopRequested = true; }
    bool stopRequested() const { return m_stopRequested; }
    // The window goes: whatever runs winds up at once, and nothing starts.
    void windUp() { m_windingUp = true; }

signals:
    // A walk ended: what the lists show must reach the screen now.
    void walked();

private:
    bool highlightedElsewhere() const;
    bool applyNavigateFirst();
    bool waitForOpening();
    void runSequence(const QString &pattern);
    bool mustStop() const { return m_stopRequested || m_windingUp; }

    browser::FolderBrowser &m_browser;
    QWidget &m_window;
    bool m_stopRequested = false;
    bool m_waitingForOpening = false;
    bool m_windingUp = false;
};
