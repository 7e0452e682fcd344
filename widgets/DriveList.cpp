/*
 * Keeps a combo box of mounted volumes in step with the system and holds the chosen drive's text
 * apart from the box's index. Reloading rebuilds the items only when the mount points differ, and
 * it does so with the box's signals blocked. A user's pick and setDrive both go through select,
 * which moves the index quietly and calls the change handler only when the drive text really
 * changes.
 */
#include "widgets/DriveList.h"

#include "filesystem/Failure.h"
#include "filesystem/PathRules.h"
#include "filesystem/Volumes.h"

#include <QDir>

namespace widgets {

DriveList::DriveList(QWidget *parent)
    : QComboBox(parent)
{
    reloadDrives();
    const QString start = QDir::currentPath();
    // The start is the volume holding the working directory, or the first mount point when that
    // directory is not a full path.
    m_drive = filesystem::native_paths::isFullPath(start) ? filesystem::volumeHolding(m_drives, filesystem::native_paths::normalised(start)) : m_drives.front();
    setCurrentIndex(findText(m_drive));
    // activated comes only from the user, so the program's own index changes never reach select
    // here.
    connect(this, &QComboBox::activated, this, [this](int index) { select(itemText(index)); });
}

void DriveList::setDrive(const QString &text)
{
    if (!filesystem::native_paths::isFullPath(text))
        throw filesystem::Failure(filesystem::DeviceUnavailable);
    // Reloading first lets a volume mounted since the last reload be found.
    reloadDrives();
    select(filesystem::volumeHolding(m_drives, filesystem::native_paths::normalised(text)));
}

void DriveList::showPopup()
{
    reloadDrives();
    QComboBox::showPopup();
}

void DriveList::reloadDrives()
{
    std::vector<QString> drives = filesystem::driveMountPoints(filesystem::currentMounts());
    // Unchanged mounts leave the items, and an open popup, as they are.
    if (drives == m_drives)
        return;
    m_drives = std::move(drives);
    const QSignalBlocker quiet(this);
    clear();
    for (const QString &drive : m_drives)
        addItem(drive);
    // A drive no longer mounted gives -1, which shows no item while m_drive keeps its text.
    setCurrentIndex(findText(m_drive));
}

void DriveList::select(const QString &drive)
{
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(findText(drive));
    }
    // Choosing the drive already held calls no handler.
    if (drive == m_drive)
        return;
    m_drive = drive;
    if (m_changeHandler)
        m_changeHandler();
}

} // namespace widgets
