#pragma once

#include "filesystem/FolderListing.h"

#include <QAbstractListModel>
#include <QIcon>
#include <memory>
#include <vector>

namespace widgets {

// What a list view shows: a copy of the view's entries taken when the
// screen is brought up to date, so painting never sees half-changed data.
// Rows before `ancestorRows` are a directory list's own folder and its
// ancestors; they and the rows after them carry an indent level. A folder's
// subfolders come from its listing, which never changes, and only the rows
// painted are made into text: a folder of 20,000 subfolders costs nothing
// each time the list is brought up to date during a search.
class SnapshotListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int LevelRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    void replaceAll(std::vector<QString> texts, int ancestorRows = 0);
    // The ancestors' texts, then the listing's subfolders.
    void replaceWithFolders(std::vector<QString> ancestors, std::shared_ptr<const filesystem::FolderListing> listing);
    void appendFrom(const std::vector<QString> &source);
    void setIcons(QIcon ancestorIcon, QIcon entryIcon);
    // Rows the user may drag out of the view.
    void setDraggable(bool draggable) { m_draggable = draggable; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString text(int row) const;

    std::vector<QString> m_texts;
    std::shared_ptr<const filesystem::FolderListing> m_folders; // rows after m_texts
    int m_ancestorRows = 0;
    QIcon m_ancestorIcon;
    QIcon m_entryIcon;
    bool m_draggable = false;
};

} // namespace widgets
