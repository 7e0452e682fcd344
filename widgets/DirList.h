#pragma once

#include "widgets/CoalescedListView.h"
#include "filesystem/FolderListing.h"

#include <functional>
#include <memory>
#include <vector>

namespace widgets {

// Shows one folder: its ancestors above it (List(-1) is the folder itself,
// List(-2) its parent, ...) and its subfolders as entries 0..ListCount-1.
// A click or the arrow keys highlight an entry; a double-click raises the
// commit notification. Counts are plain ints: no folder is too large.
class DirList : public CoalescedListView
{
public:
    explicit DirList(QWidget *parent = nullptr);

    QString Path() const { return m_path; }
    // Throws Failure when the folder cannot be shown; Path is then unchanged.
    void setPath(const QString &path);
    int ListCount() const;
    QString List(int index) const;
    // The folder's entries as read by the last set of Path.
    std::shared_ptr<const filesystem::FolderListing> listing() const { return m_listing; }
    int ListIndex() const { return m_listIndex; }
    // Highlights an entry without opening it, as a click does.
    void setListIndex(int index);

    void onChange(std::function<void()> handler) { m_changeHandler = std::move(handler); }
    void onCommit(std::function<void()> handler) { m_commitHandler = std::move(handler); }

protected:
    void publish() override;
    void mouseDoubleClicked(bool onEntry) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    const std::vector<QString> &ancestors() const;
    int depth() const { return int(ancestors().size()); }
    bool isValidIndex(int index) const;
    int rowOfIndex(int index) const;
    int indexOfRow(int row) const;

    QString m_path;
    // The root first, the folder itself last; worked out when first needed
    // after a move, as a walk moves far more often than the list is shown.
    mutable std::vector<QString> m_ancestors;
    std::shared_ptr<const filesystem::FolderListing> m_listing;
    int m_listIndex = -1;
    bool m_publishing = false;
    std::function<void()> m_changeHandler;
    std::function<void()> m_commitHandler;
};

} // namespace widgets
