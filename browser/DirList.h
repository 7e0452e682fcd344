#pragma once

#include "filesystem/FolderListing.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace filesystem {
class FolderWatch;
} // namespace filesystem

namespace browser {

class SearchLock;

// Shows one folder: its ancestors above it (List(-1) is the folder itself,
// List(-2) its parent, ...) and its subfolders as entries 0..ListCount-1.
// The user highlights an entry and commits it to open it. Counts are plain
// ints: no folder is too large.
//
// Folders are read on a reader's thread, never on the window's: a folder
// being opened keeps the one shown on screen until it has been read, and
// the latest choice wins, so a folder chosen while another is being opened
// replaces it and a read that answers after that is dropped.
class DirList : public QObject
{
    Q_OBJECT

public:
    // Starts opening the working folder, or the home or root folder when
    // that cannot be shown.
    DirList(const SearchLock &lock, QObject *parent = nullptr);
    ~DirList() override;

    // Empty until a first folder has been read.
    QString Path() const { return m_path; }
    // Opens a folder: once it is read it is shown with its own entry
    // highlighted, and the Change notification runs. `whenFailed` runs
    // instead when it cannot be shown; Path is then unchanged. Choosing the
    // folder shown gives up any other being opened.
    void setPath(const QString &path, std::function<void()> whenFailed = {});
    // Opens the folder, or where it has gone its nearest ancestor that can
    // be shown.
    void setPathOrNearestAncestor(const QString &path);
    // Opens the highlighted entry; where it has gone since it was listed,
    // the folder shown is read again instead.
    void openHighlighted();
    // Whether a folder is being opened, and giving that up: the folder shown
    // stays.
    bool opening() const;
    void giveUpOpening();
    // The folder being opened; empty when none is.
    QString folderBeingOpened() const;
    // Shows a folder whose entries the caller has just read: a walk moves
    // through folders its search has read.
    void showListed(const QString &folder, std::shared_ptr<const filesystem::FolderListing> listing);
    int ListCount() const;
    QString List(int index) const;
    int ListIndex() const { return m_listIndex; }
    // Highlights an entry without opening it.
    void setListIndex(int index);

    // The folder's entries as last read.
    std::shared_ptr<const filesystem::FolderListing> listing() const { return m_listing; }
    // The folders from the root down to the one shown.
    const std::vector<QString> &ancestors() const;
    // Reads the folder shown again and shows it anew when it changed,
    // keeping the highlighted entry where it still exists, or its nearest
    // ancestor where it has gone. Quietly, in the background: it is not an
    // opening, and gives way to one.
    void refresh();
    // The watch on the folder shown, set up as it was read; none after a
    // walk moved the list.
    const std::shared_ptr<const filesystem::FolderWatch> &watch() const { return m_watch; }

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
    // An opening began or ended.
    void openingChanged();
    void watchChanged();

private:
    struct Read;
    bool isValidIndex(int index) const;
    int depth() const { return int(ancestors().size()); }
    void show(const QString &folder, std::shared_ptr<const filesystem::FolderListing> listing, int listIndex);
    void startReading(bool opening, std::vector<QString> candidates, std::function<void()> whenFailed);
    void readCandidate();
    void takeRead();
    void endRead(bool wasOpening);
    void showSomeFolder();
    void setWatch(std::shared_ptr<const filesystem::FolderWatch> watch);

    const SearchLock &m_lock;
    QString m_path;
    // The root first, the folder itself last; worked out when first needed
    // after a move, as a walk moves far more often than the list is shown.
    mutable std::vector<QString> m_ancestors;
    std::shared_ptr<const filesystem::FolderListing> m_listing;
    std::shared_ptr<const filesystem::FolderWatch> m_watch;
    int m_listIndex = -1;
    // The one read under way, if any.
    std::unique_ptr<Read> m_read;
    std::function<void()> m_changeHandler;
    std::function<void()> m_commitHandler;
};

} // namespace browser
