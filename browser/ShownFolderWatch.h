#pragma once

#include <QFileSystemWatcher>
#include <QObject>

namespace browser {

class DirList;
class SearchLock;

// Keeps the folder on screen current: the folder the directory list shows
// is watched while no search runs, and shown anew when it changes on disk.
// A walk moves through thousands of folders its search has read, so the
// watch stays put until the search ends rather than follow it, and a change
// of the watched folder meanwhile is shown when the search ends.
class ShownFolderWatch : public QObject
{
    Q_OBJECT

public:
    ShownFolderWatch(DirList &dirList, const SearchLock &lock, QObject *parent = nullptr);

private:
    void follow();
    void folderChanged();

    DirList &m_dirList;
    const SearchLock &m_lock;
    QFileSystemWatcher m_watcher;
    QString m_watched;
    bool m_changedDuringSearch = false;
};

} // namespace browser
