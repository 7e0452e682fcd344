#pragma once

#include <QString>
#include <functional>

// The few services of the desktop the program calls on directly, each with a
// seam that tests answer without blocking or ending the test process.
namespace process {

inline const QString applicationTitle = QStringLiteral("Quorvel");

// Handles every pending window event once, then returns.
void yieldToEventLoop();
void setYieldObserver(std::function<void()> observer);

// The same, while the walk waits for a folder being read: the window paints
// and answers, but this is not one of the walk's yields.
void answerWhileWaiting();
void setWaitObserver(std::function<void()> observer);

// Modal, OK only, no icon.
void showMessage(const QString &text, const QString &title = applicationTitle);
void setMessageHandlerForTesting(std::function<void(const QString &text, const QString &title)> handler);

// Ends the program at once: no window is closed and no handler runs.
// Returns only when a test has replaced it.
void endProgramAtOnce(int exitCode);
void setEndProgramHandlerForTesting(std::function<void(int exitCode)> handler);

} // namespace process
