#pragma once

#include "browser/DirList.h"
#include "browser/FileList.h"
#include "browser/ListBox.h"
#include "browser/SearchLock.h"
#include "filesystem/OpenFolder.h"
#include "process/Process.h"
#include "search/Class1.h"
#include "browser/DirListChange.h"
#include "support/Opening.h"

#include <QList>
#include <QStringList>
#include <functional>

struct Message
{
    QString text;
    QString title;
};

// The three models wired as the main window wires them, with the desktop's
// message box, program end and event loop answered by recorders.
struct Walk
{
    browser::SearchLock lock;
    browser::DirList dirList{lock};
    browser::FileList filList;
    browser::ListBox lstFoundFiles;
    QList<Message> messages;
    QList<int> endCodes;
    QStringList yieldedIn; // the directory list's folder at each yield
    // Runs at every yield, after it is recorded: lets a test change the
    // tree at a chosen point of the walk.
    std::function<void(const QString &folder)> atYield;

    explicit Walk(const QString &start, const QString &pattern = QStringLiteral("*.m3u"))
    {
        dirList.onChange([this] { dirListChanged(dirList, filList); });
        process::setMessageHandlerForTesting([this](const QString &text, const QString &title) { messages.append({text, title}); });
        process::setEndProgramHandlerForTesting([this](int code) { endCodes.append(code); });
        process::setYieldObserverForTesting([this] {
            yieldedIn.append(dirList.Path());
            if (atYield)
                atYield(dirList.Path());
        });
        if (!openAndWait(dirList, start))
            qWarning("the walk's start folder %s cannot be shown", qPrintable(start));
        filList.setPattern(pattern);
    }
    ~Walk()
    {
        process::setMessageHandlerForTesting({});
        process::setEndProgramHandlerForTesting({});
        process::setYieldObserverForTesting({});
        filesystem::setFolderFaultForTesting({});
    }

    // The search sequence: the walk, then the file list back on the
    // directory list's folder. That last step goes the way the Change
    // handler goes, since the folder may have vanished during the walk.
    int run()
    {
        Class1 search({dirList, filList, lstFoundFiles});
        const browser::SearchLock::Hold hold(lock);
        const int result = search.DirDiver(dirList.Path(), QString());
        dirListChanged(dirList, filList);
        return result;
    }

    QStringList results() const
    {
        QStringList all;
        for (int i = 0; i < lstFoundFiles.ListCount(); ++i)
            all << lstFoundFiles.List(i);
        return all;
    }
};

inline QStringList prefixed(const QString &root, const QStringList &relative)
{
    QStringList full;
    for (const QString &r : relative)
        full << root + '/' + r;
    return full;
}
