/*
 * A combo box of mount points. The list is reread before each popup and each setDrive, and
 * refilled with signals blocked only when it has changed. The current drive starts as the volume
 * holding the working directory when that path is full, else the first entry. select calls the
 * change handler only when the drive differs.
 */
#include "platform/DriveList.h"

#include "platform/Failure.h"
#include "platform/PathRules.h"
#include "platform/Volumes.h"

#include <QDir>

namespace platform {

DriveList::DriveList(QWidget *parent)
    : QComboBox(parent)
{
    reloadDrives();
    const QString start = QDir::currentPath();
    m_drive = native_paths::isFullPath(start) ? volumeHolding(m_drives, native_paths::normalised(start)) : m_drives.front();
    setCurrentIndex(findText(m_drive));
    connect(this, &QComboBox::activated, this, [this](int index) { select(itemText(index)); });
}

void DriveList::setDrive(const QString &text)
{
    // A relative path belongs to no volume, so it fails as an unavailable device before the list
    // is reread.
    if (!native_paths::isFullPath(text))
        throw Failure(DeviceUnavailable);
    reloadDrives();
    select(volumeHolding(m_drives, native_paths::normalised(text)));
}

void DriveList::showPopup()
{
    reloadDrives();
    QComboBox::showPopup();
}

void DriveList::reloadDrives()
{
    std::vector<QString> drives = driveMountPoints(currentMounts());
    if (drives == m_drives)
        return;
    m_drives = std::move(drives);
    const QSignalBlocker quiet(this);
    clear();
    for (const QString &drive : m_drives)
        addItem(drive);
    setCurrentIndex(findText(m_drive));
}

void DriveList::select(const QString &drive)
{
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(findText(drive));
    }
    if (drive == m_drive)
        return;
    m_drive = drive;
    if (m_changeHandler)
        m_changeHandler();
}

} // namespace platform
