/*
 * Listens on the directory list's current folder watch through a socket notifier and has the list
 * read its folder again when changes arrive. While a search holds the lock it waits and reads the
 * folder again on release.
 */
#include "browser/ShownFolderWatch.h"

#include "browser/DirList.h"
#include "browser/SearchLock.h"
#include "filesystem/FolderWatch.h"

namespace browser {

ShownFolderWatch::ShownFolderWatch(DirList &dirList, const SearchLock &lock, QObject *parent)
    : QObject(parent)
    , m_dirList(dirList)
    , m_lock(lock)
{
    connect(&m_dirList, &DirList::watchChanged, this, &ShownFolderWatch::follow);
    connect(&m_lock, &SearchLock::released, this, [this] { m_dirList.refresh(); });
    follow();
}

ShownFolderWatch::~ShownFolderWatch() = default;

void ShownFolderWatch::follow()
{
    // The old notifier goes first, before assigning m_watch can release the watch whose descriptor
    // it listens on.
    m_notifier.reset();
    m_watch = m_dirList.watch();
    if (!m_watch)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_watch->fd(), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &ShownFolderWatch::folderChanged);
}

void ShownFolderWatch::folderChanged()
{
    // During a search the folder is read again when the search ends.
    if (m_watch->takeChanges() && !m_lock.held())
        m_dirList.refresh();
}

} // namespace browser
