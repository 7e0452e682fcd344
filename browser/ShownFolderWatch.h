#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace filesystem {
class FolderWatch;
} // namespace filesystem

namespace browser {

class DirList;
class SearchLock;

// Keeps the folder on screen current: the folder the directory list has
// read is watched, and read again when it changes on disk. A walk moves
// through thousands of folders its search has read without watching them,
// so once the search ends the folder then shown is read again, which also
// shows what changed during the search.
class ShownFolderWatch : public QObject
{
    Q_OBJECT

public:
    ShownFolderWatch(DirList &dirList, const SearchLock &lock, QObject *parent = nullptr);
    ~ShownFolderWatch() override;

private:
    void follow();
    void folderChanged();

    DirList &m_dirList;
    const SearchLock &m_lock;
    std::shared_ptr<const filesystem::FolderWatch> m_watch;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace browser
