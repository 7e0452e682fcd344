#pragma once

#include "filesystem/FolderListing.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace browser {

class SearchLock;

// Shows one folder: its ancestors above it (List(-1) is the folder itself,
// List(-2) its parent, ...) and its subfolders as entries 0..ListCount-1.
// The user highlights an entry and commits it to open it. Counts are plain
// ints: no folder is too large.
class DirList : public QObject
{
    Q_OBJECT

public:
    // Starts on the working folder, or the home or root folder when that
    // cannot be shown.
    DirList(const SearchLock &lock, QObject *parent = nullptr);

    QString Path() const { return m_path; }
    // Throws Failure when the folder cannot be shown; Path is then unchanged.
    void setPath(const QString &path);
    // Shows a folder whose entries the caller has just read: a walk moves
    // through folders its search has read.
    void showListed(const QString &folder, std::shared_ptr<const filesystem::FolderListing> listing);
    // Shows the folder, or where it has gone its nearest ancestor that can
    // be shown. False when not even the root can: Path is then unchanged.
    bool setPathOrNearestAncestor(const QString &path);
    int ListCount() const;
    QString List(int index) const;
    int ListIndex() const { return m_listIndex; }
    // Highlights an entry without opening it.
    void setListIndex(int index);

    // The folder's entries as last checked against the disk.
    std::shared_ptr<const filesystem::FolderListing> listing() const { return m_listing; }
    // The folders from the root down to the one shown.
    const std::vector<QString> &ancestors() const;
    // Checks the folder shown against the disk (one stat) and shows it anew
    // when it changed, keeping the highlighted entry where it still exists.
    // Throws Failure when the folder can no longer be read.
    void refresh();

    // The user's commands; false when refused while a search runs.
    bool userHighlight(int index);
    bool userCommit();

    // The Change notification and the commit notification, run inside the
    // operation that raised them.
    void onChange(std::function<void()> handler) { m_changeHandler = std::move(handler); }
    void onCommit(std::function<void()> handler) { m_commitHandler = std::move(handler); }

signals:
    // The folder, its entries or the highlight changed: views repaint.
    void shownChanged();

private:
    bool isValidIndex(int index) const;
    int depth() const { return int(ancestors().size()); }
    void show(const QString &folder, std::shared_ptr<const filesystem::FolderListing> listing, int listIndex);

    const SearchLock &m_lock;
    QString m_path;
    // The root first, the folder itself last; worked out when first needed
    // after a move, as a walk moves far more often than the list is shown.
    mutable std::vector<QString> m_ancestors;
    std::shared_ptr<const filesystem::FolderListing> m_listing;
    int m_listIndex = -1;
    std::function<void()> m_changeHandler;
    std::function<void()> m_commitHandler;
};

} // namespace browser
