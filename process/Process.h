#pragma once

#include <QString>
#include <functional>

// The few services of the desktop the program calls on directly, each with a
// seam that tests answer without blocking or ending the test process.
// QtCore only: the message box itself is installed by the window layer.
namespace process {

inline const QString applicationTitle = QStringLiteral("Quorvel");

// Handles every pending window event once, then returns.
void yieldToEventLoop();
void setYieldObserverForTesting(std::function<void()> observer);

// The same, while the walk waits for a folder being read: the window paints
// and answers, but this is not one of the walk's yields.
void answerWhileWaiting();
void setWaitObserverForTesting(std::function<void()> observer);

// Handles the window's events, sleeping between them, until `done` is true:
// for a wait that an event ends, such as a folder read on another thread
// or a key. The wait observer sees each turn.
void waitUntil(const std::function<bool()> &done);

using MessagePresenter = std::function<void(const QString &text, const QString &title)>;

// Modal, OK only, no icon, through the installed presenter. With none
// installed (a program without windows) the message goes to standard error
// and nothing waits.
void showMessage(const QString &text, const QString &title = applicationTitle);
void setMessagePresenter(MessagePresenter presenter);
// Takes precedence over the installed presenter.
void setMessageHandlerForTesting(MessagePresenter handler);

// Large blocks (the listing of a folder of many names) are mapped apart
// and go back to the system when freed: without this the allocator soon
// takes them from its heap, where a repeated search of a folder of a
// million names left half again as much memory resident. Called first.
void returnLargeBlocksWhenFreed();

// Ends the program at once: no window is closed and no handler runs.
// Returns only when a test has replaced it.
void endProgramAtOnce(int exitCode);
void setEndProgramHandlerForTesting(std::function<void(int exitCode)> handler);

} // namespace process
