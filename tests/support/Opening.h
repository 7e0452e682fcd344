#pragma once

#include "browser/DirList.h"
#include "filesystem/PathRules.h"

#include <QTest>
#include <memory>

// Waits until the directory list has no folder being opened.
inline bool openingEnds(const browser::DirList &dirList)
{
    return QTest::qWaitFor([&] { return !dirList.opening(); }, 20'000);
}

// Opens a folder as the program does and waits for the read on the
// reader's thread: true when the list then shows it.
inline bool openAndWait(browser::DirList &dirList, const QString &path)
{
    const auto failed = std::make_shared<bool>(false);
    dirList.setPath(path, [failed] { *failed = true; });
    if (!openingEnds(dirList)) {
        dirList.giveUpOpening();
        return false;
    }
    return !*failed && dirList.Path() == filesystem::native_paths::normalised(path);
}

// Reads the folder shown again and waits for that read: each read sets up
// a watch of its own.
inline bool refreshAndWait(browser::DirList &dirList)
{
    const auto before = dirList.watch();
    dirList.refresh();
    return QTest::qWaitFor([&] { return dirList.watch() && dirList.watch() != before; }, 20'000);
}
