/*
 * Shows a browser::DirList as rows: its ancestors' names from the root down, indented by level,
 * then the folder's listing. Each shownChanged from the model requests a coalesced republish. A
 * current row the user picks goes to the model, which may refuse it; rows and highlight set here
 * are fenced by m_publishing so they are not reported back. A double-click on an entry commits
 * through the model.
 */
#include "widgets/DirListView.h"

#include "browser/DirList.h"
#include "filesystem/PathRules.h"
#include "widgets/WholeTextTipDelegate.h"

#include <QStyle>

namespace widgets {

namespace {

// Indents each row by its level, so the folder reads as a path from the
// root down to its subfolders; a name cut short there tips its whole name.
class IndentDelegate : public WholeTextTipDelegate
{
    Q_OBJECT

public:
    using WholeTextTipDelegate::WholeTextTipDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Paints into the rect shifted right by the row's level.
        QStyledItemDelegate::paint(painter, indented(option, index), index);
    }

protected:
    QStyleOptionViewItem drawnRow(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The tip delegate measures the same indented rect that paint draws into, so a name counts
        // as cut short only for the width it really gets.
        return WholeTextTipDelegate::drawnRow(indented(option, index), index);
    }

private:
    static QStyleOptionViewItem indented(const QStyleOptionViewItem &option, const QModelIndex &index)
    {
        QStyleOptionViewItem row = option;
        row.rect.adjust(indentFor(index, option), 0, 0, 0);
        return row;
    }

    static int indentFor(const QModelIndex &index, const QStyleOptionViewItem &option)
    {
        // Level 3 with an average character width of 7 pixels indents by 21 pixels.
        return index.data(SnapshotListModel::LevelRole).toInt() * option.fontMetrics.averageCharWidth();
    }
};

} // namespace

DirListView::DirListView(browser::DirList &model, QWidget *parent)
    : CoalescedListView(parent)
    , m_model(model)
{
    setItemDelegate(new IndentDelegate(this));
    snapshot().setIcons(style()->standardIcon(QStyle::SP_DirOpenIcon), style()->standardIcon(QStyle::SP_DirClosedIcon));
    connect(&m_model, &browser::DirList::shownChanged, this, [this] { requestPublish(); });
    // Fills the list once at start, before any shownChanged arrives.
    requestPublish();
}

void DirListView::publish()
{
    const std::vector<QString> &ancestors = m_model.ancestors();
    std::vector<QString> texts;
    texts.reserve(ancestors.size());
    for (const QString &folder : ancestors)
        texts.push_back(filesystem::native_paths::name(folder));
    m_ancestorRows = int(ancestors.size());
    // Replacing the rows moves the current index; the flag keeps that move from reaching the model
    // as a user highlight.
    m_publishing = true;
    snapshot().replaceWithFolders(std::move(texts), m_model.listing());
    m_publishing = false;
    showHighlight();
    scrollTo(currentIndex());
}

void DirListView::showHighlight()
{
    m_publishing = true;
    setCurrentIndex(snapshot().index(rowOfIndex(m_model.ListIndex())));
    m_publishing = false;
}

void DirListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    if (m_publishing || !current.isValid())
        return;
    // A refused highlight puts the model's own entry back as current.
    if (!m_model.userHighlight(indexOfRow(current.row())))
        showHighlight();
}

void DirListView::mouseDoubleClicked(bool onEntry)
{
    if (onEntry)
        m_model.userCommit();
}

} // namespace widgets

#include "DirListView.moc"
