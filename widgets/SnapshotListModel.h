#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <vector>

namespace widgets {

// What a list view shows: a copy of the view's entries taken when the
// screen is brought up to date, so painting never sees half-changed data.
// Rows before `ancestorRows` are a directory list's own folder and its
// ancestors; they and the rows after them carry an indent level.
class SnapshotListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int LevelRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    void replaceAll(std::vector<QString> texts, int ancestorRows = 0);
    void appendFrom(const std::vector<QString> &source);
    void setIcons(QIcon ancestorIcon, QIcon entryIcon);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    std::vector<QString> m_texts;
    int m_ancestorRows = 0;
    QIcon m_ancestorIcon;
    QIcon m_entryIcon;
};

} // namespace widgets
