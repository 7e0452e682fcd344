#include "browser/ShownFolderWatch.h"

#include "browser/DirList.h"
#include "browser/SearchLock.h"
#include "filesystem/Failure.h"

#include <utility>

namespace browser {

ShownFolderWatch::ShownFolderWatch(DirList &dirList, const SearchLock &lock, QObject *parent)
    : QObject(parent)
    , m_dirList(dirList)
    , m_lock(lock)
{
    connect(&m_dirList, &DirList::shownChanged, this, [this] {
        if (!m_lock.held())
            follow();
    });
    connect(&m_lock, &SearchLock::released, this, [this] {
        follow();
        if (std::exchange(m_changedDuringSearch, false))
            folderChanged();
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &ShownFolderWatch::folderChanged);
    follow();
}

void ShownFolderWatch::follow()
{
    const QString shown = m_dirList.Path();
    if (shown == m_watched)
        return;
    if (!m_watched.isEmpty())
        m_watcher.removePath(m_watched);
    m_watched = m_watcher.addPath(shown) ? shown : QString();
}

void ShownFolderWatch::folderChanged()
{
    if (m_lock.held()) {
        // The search shows what it read when it began; the change is shown
        // once it ends.
        m_changedDuringSearch = true;
        return;
    }
    try {
        m_dirList.refresh();
    } catch (const filesystem::Failure &) {
        // The folder is gone: its nearest ancestor still there takes its place.
        m_dirList.setPathOrNearestAncestor(m_dirList.Path());
    }
}

} // namespace browser
