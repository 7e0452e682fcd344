/*
 * Routes the program's direct desktop services through file-scope std::function slots. Each
 * service runs the test slot if one is set, then the installed presenter if any, then a plain
 * fallback. The observers run before each event pass, so a test sees every yield or wait.
 */
#include "process/Process.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace process {

namespace {
std::function<void()> yieldObserver;
std::function<void()> waitObserver;
MessagePresenter messagePresenter;
MessagePresenter messageHandler;
std::function<void(int)> endProgramHandler;
} // namespace

void yieldToEventLoop()
{
    if (yieldObserver)
        yieldObserver();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void setYieldObserverForTesting(std::function<void()> observer)
{
    yieldObserver = std::move(observer);
}

void answerWhileWaiting()
{
    if (waitObserver)
        waitObserver();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void setWaitObserverForTesting(std::function<void()> observer)
{
    waitObserver = std::move(observer);
}

void waitUntil(const std::function<bool()> &done)
{
    while (!done()) {
        // The observer may itself make `done` true, so it is checked again before sleeping.
        if (waitObserver) {
            waitObserver();
            if (done())
                return;
        }
        // WaitForMoreEvents sleeps until an event arrives instead of spinning.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void returnLargeBlocksWhenFreed()
{
    // A fixed threshold; glibc would otherwise raise it to 32 MiB after the
    // first large block is freed.
    ::mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
}

void showMessage(const QString &text, const QString &title)
{
    // The test handler wins over the presenter; with neither set, the message goes to standard
    // error.
    if (messageHandler) {
        messageHandler(text, title);
        return;
    }
    if (messagePresenter) {
        messagePresenter(text, title);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
}

void setMessagePresenter(MessagePresenter presenter)
{
    messagePresenter = std::move(presenter);
}

void setMessageHandlerForTesting(MessagePresenter handler)
{
    messageHandler = std::move(handler);
}

void endProgramAtOnce(int exitCode)
{
    if (endProgramHandler) {
        endProgramHandler(exitCode);
        return;
    }
    // std::_Exit does not flush stdio buffers, so they are flushed here first.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void setEndProgramHandlerForTesting(std::function<void(int)> handler)
{
    endProgramHandler = std::move(handler);
}

} // namespace process
