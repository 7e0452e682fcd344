/*
 * Mirrors a browser::DriveList model in a combo box. The model's signals rebuild the items or move
 * the index with the box's signals blocked. Each index change the user makes is offered to the
 * model as a choice.
 */
#include "widgets/DriveListView.h"

#include "browser/DriveList.h"

namespace widgets {

DriveListView::DriveListView(browser::DriveList &model, QWidget *parent)
    : QComboBox(parent)
    , m_model(model)
{
    showDrives();
    connect(&m_model, &browser::DriveList::drivesChanged, this, &DriveListView::showDrives);
    connect(&m_model, &browser::DriveList::driveChanged, this, &DriveListView::showDrive);
    // The program's own changes are made with signals blocked, so this is
    // the user's.
    connect(this, &QComboBox::currentIndexChanged, this, &DriveListView::userSelected);
}

void DriveListView::showPopup()
{
    // The popup opens only while the model allows it.
    if (m_model.userOpen())
        QComboBox::showPopup();
}

void DriveListView::showDrives()
{
    const QSignalBlocker quiet(this);
    clear();
    for (const QString &drive : m_model.drives())
        addItem(drive);
    // When the model's drive is not among the items, findText gives -1 and no item is shown.
    setCurrentIndex(findText(m_model.Drive()));
}

void DriveListView::showDrive()
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(findText(m_model.Drive()));
}

void DriveListView::userSelected(int index)
{
    // A refused choice puts the box back on the model's drive.
    if (!m_model.userChoose(itemText(index)))
        showDrive();
}

} // namespace widgets
