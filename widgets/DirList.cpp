#include "widgets/DirList.h"

#include "filesystem/Failure.h"
#include "filesystem/PathRules.h"

#include <QDir>
#include <QStyle>
#include <QStyledItemDelegate>

namespace widgets {

namespace {

// Indents each row by its level, so the folder reads as a path from the
// root down to its subfolders.
class IndentDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem indented = option;
        indented.rect.adjust(indentFor(index, option), 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }

private:
    static int indentFor(const QModelIndex &index, const QStyleOptionViewItem &option)
    {
        return index.data(SnapshotListModel::LevelRole).toInt() * option.fontMetrics.averageCharWidth();
    }
};

std::vector<QString> ancestorsOf(const QString &folder)
{
    std::vector<QString> chain{folder};
    while (!filesystem::native_paths::isRoot(chain.back()))
        chain.push_back(filesystem::native_paths::parent(chain.back()));
    return {chain.rbegin(), chain.rend()};
}

// A folder read again (its stamp was too fresh to trust) is a change only
// when what it holds differs.
bool sameEntries(const std::shared_ptr<const filesystem::FolderListing> &a, const std::shared_ptr<const filesystem::FolderListing> &b)
{
    return a == b || (a && b && a->folders == b->folders && a->files == b->files);
}

} // namespace

DirList::DirList(QWidget *parent)
    : CoalescedListView(parent)
{
    setItemDelegate(new IndentDelegate(this));
    snapshot().setIcons(style()->standardIcon(QStyle::SP_DirOpenIcon), style()->standardIcon(QStyle::SP_DirClosedIcon));
    // The working folder can be gone or unreadable; the list must still
    // show some folder.
    for (const QString &start : {QDir::currentPath(), QDir::homePath(), QDir::rootPath()}) {
        try {
            setPath(start);
            return;
        } catch (const filesystem::Failure &) {
        }
    }
}

void DirList::setPath(const QString &path)
{
    if (!filesystem::native_paths::isFullPath(path))
        throw filesystem::Failure(filesystem::PathNotFound);
    const QString folder = filesystem::native_paths::normalised(path);
    auto listing = filesystem::ListingCache::instance().listing(folder);
    const bool changed = folder != m_path || !sameEntries(listing, m_listing);
    if (folder != m_path)
        m_ancestors.clear();
    m_path = folder;
    m_listing = std::move(listing);
    m_listIndex = -1;
    requestPublish();
    if (changed && m_changeHandler)
        m_changeHandler();
}

int DirList::ListCount() const
{
    return m_listing ? int(m_listing->folders.size()) : 0;
}

const std::vector<QString> &DirList::ancestors() const
{
    if (m_ancestors.empty())
        m_ancestors = ancestorsOf(m_path);
    return m_ancestors;
}

bool DirList::isValidIndex(int index) const
{
    return index < ListCount() && (index >= 0 || index >= -depth());
}

QString DirList::List(int index) const
{
    if (!isValidIndex(index))
        return {};
    if (index < 0)
        return ancestors()[size_t(depth() + index)];
    return filesystem::native_paths::entry(m_path, m_listing->folders[size_t(index)]);
}

void DirList::setListIndex(int index)
{
    if (!isValidIndex(index))
        return;
    m_listIndex = index;
    requestPublish();
}

// Rows run from the root down to the folder, then its subfolders, so an
// entry's row is its index shifted by the number of ancestor rows.
int DirList::rowOfIndex(int index) const
{
    return depth() + index;
}

int DirList::indexOfRow(int row) const
{
    return row - depth();
}

void DirList::publish()
{
    std::vector<QString> texts;
    texts.reserve(ancestors().size() + size_t(ListCount()));
    for (const QString &folder : ancestors())
        texts.push_back(filesystem::native_paths::name(folder));
    if (m_listing)
        texts.insert(texts.end(), m_listing->folders.begin(), m_listing->folders.end());
    m_publishing = true;
    snapshot().replaceAll(std::move(texts), depth());
    const QModelIndex current = snapshot().index(rowOfIndex(m_listIndex));
    setCurrentIndex(current);
    scrollTo(current);
    m_publishing = false;
}

void DirList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    if (!m_publishing && current.isValid())
        m_listIndex = indexOfRow(current.row());
}

void DirList::mouseDoubleClicked(bool onEntry)
{
    if (onEntry && m_commitHandler)
        m_commitHandler();
}

} // namespace widgets
