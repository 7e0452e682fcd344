/*
 * Holds a view's rows as owned texts, optionally followed by subfolder rows read from a shared
 * listing. Each replacement resets the model. appendFrom inserts only the new tail of a source
 * that grows, and data derives text, icon and indent level from the count of ancestor rows.
 */
#include "widgets/SnapshotListModel.h"

namespace widgets {

void SnapshotListModel::replaceAll(std::vector<QString> texts, int ancestorRows)
{
    beginResetModel();
    m_texts = std::move(texts);
    m_folders.reset();
    m_ancestorRows = ancestorRows;
    endResetModel();
}

void SnapshotListModel::replaceWithFolders(std::vector<QString> ancestors, std::shared_ptr<const filesystem::FolderListing> listing)
{
    // Rows that stay as they were are not replaced: a gesture on them goes on.
    if (listing == m_folders && ancestors == m_texts && m_ancestorRows == int(m_texts.size()))
        return;
    beginResetModel();
    m_ancestorRows = int(ancestors.size());
    m_texts = std::move(ancestors);
    m_folders = std::move(listing);
    endResetModel();
}

void SnapshotListModel::appendFrom(const std::vector<QString> &source)
{
    // The source must begin with the rows already held. For example, with 3 rows held, a source of
    // 5 inserts rows 3 to 4, and a source of 3 or fewer changes nothing.
    const int first = int(m_texts.size());
    const int last = int(source.size()) - 1;
    if (last < first)
        return;
    beginInsertRows({}, first, last);
    m_texts.insert(m_texts.end(), source.begin() + first, source.end());
    endInsertRows();
}

void SnapshotListModel::setIcons(QIcon ancestorIcon, QIcon entryIcon)
{
    m_ancestorIcon = std::move(ancestorIcon);
    m_entryIcon = std::move(entryIcon);
}

int SnapshotListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_texts.size()) + (m_folders ? m_folders->folderCount() : 0);
}

QString SnapshotListModel::text(int row) const
{
    const int texts = int(m_texts.size());
    // Rows past the texts index the listing: with 2 texts, row 5 is folder 3.
    return row < texts ? m_texts[size_t(row)] : m_folders->folderName(row - texts);
}

QVariant SnapshotListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text(row);
    case Qt::DecorationRole:
        // A plain list, one with no ancestor rows, gets no icons.
        if (m_ancestorRows == 0)
            return {};
        return row < m_ancestorRows ? m_ancestorIcon : m_entryIcon;
    case LevelRole:
        // Each ancestor's level is its row, and every row after them shares one level: with 3
        // ancestors the levels are 0, 1 and 2, and every subfolder gets 3.
        return row < m_ancestorRows ? row : m_ancestorRows;
    default:
        return {};
    }
}

Qt::ItemFlags SnapshotListModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractListModel::flags(index);
    // Only rows with a valid index can be dragged.
    return m_draggable && index.isValid() ? flags | Qt::ItemIsDragEnabled : flags;
}

} // namespace widgets
