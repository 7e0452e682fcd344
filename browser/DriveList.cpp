#include "browser/DriveList.h"

#include "browser/SearchLock.h"
#include "filesystem/Failure.h"
#include "filesystem/PathRules.h"
#include "filesystem/Volumes.h"

#include <QDir>

#include <algorithm>

namespace browser {

DriveList::DriveList(const SearchLock &lock, QObject *parent)
    : QObject(parent)
    , m_lock(lock)
{
    reloadDrives();
    const QString start = QDir::currentPath();
    m_drive = filesystem::native_paths::isFullPath(start)
        ? filesystem::volumeHolding(m_drives, filesystem::native_paths::normalised(start))
        : m_drives.front();
}

void DriveList::setDrive(const QString &text)
{
    if (!filesystem::native_paths::isFullPath(text))
        throw filesystem::Failure(filesystem::DeviceUnavailable);
    reloadDrives();
    select(filesystem::volumeHolding(m_drives, filesystem::native_paths::normalised(text)));
}

bool DriveList::userOpen()
{
    if (m_lock.held())
        return false;
    reloadDrives();
    return true;
}

bool DriveList::userChoose(const QString &drive)
{
    if (m_lock.held() || std::find(m_drives.begin(), m_drives.end(), drive) == m_drives.end())
        return false;
    select(drive);
    return true;
}

void DriveList::reloadDrives()
{
    std::vector<QString> drives = filesystem::driveMountPoints(filesystem::currentMounts());
    if (drives == m_drives)
        return;
    m_drives = std::move(drives);
    emit drivesChanged();
}

void DriveList::select(const QString &drive)
{
    if (drive == m_drive)
        return;
    m_drive = drive;
    emit driveChanged();
    if (m_changeHandler)
        m_changeHandler();
}

} // namespace browser
