/*
 * Keeps the mounted volumes the user can choose and the one selected. reloadDrives reads the mount
 * points again, forgets what it knew of points no longer mounted, and starts a one-folder read for
 * each new point other than the root. takeLooks, queued onto this object's thread, collects the
 * reads that have answered and records whether each point can be opened. publish then works out
 * the list shown and signals only when it differs. Selection goes through select, and the user's
 * commands are refused while the search lock is held.
 */
#include "browser/DriveList.h"

#include "browser/SearchLock.h"
#include "filesystem/Failure.h"
#include "reading/FolderSource.h"
#include "filesystem/PathRules.h"
#include "filesystem/Volumes.h"

#include <QDir>

#include <algorithm>
#include <chrono>

namespace browser {

DriveList::DriveList(const SearchLock &lock, QObject *parent)
    : QObject(parent)
    , m_lock(lock)
{
    // The drives are read first so that the start volume can be picked from them.
    reloadDrives();
    const QString start = QDir::currentPath();
    // A working folder that is no full path falls back to the first drive listed.
    m_drive = filesystem::native_paths::isFullPath(start)
        ? filesystem::volumeHolding(m_drives, filesystem::native_paths::normalised(start))
        : m_drives.front();
}

DriveList::~DriveList() = default;

void DriveList::setDrive(const QString &text)
{
    if (!filesystem::native_paths::isFullPath(text))
        throw filesystem::Failure(filesystem::DeviceUnavailable);
    // Read again first, so a volume mounted since can hold the text.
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
    // Only a drive in the list now shown can be chosen.
    if (m_lock.held() || std::find(m_drives.begin(), m_drives.end(), drive) == m_drives.end())
        return false;
    select(drive);
    return true;
}

// A volume mounted again is looked at again.
void DriveList::reloadDrives()
{
    m_mounted = filesystem::driveMountPoints(filesystem::currentMounts());
    const auto mounted = [this](const QString &point) {
        return std::find(m_mounted.begin(), m_mounted.end(), point) != m_mounted.end();
    };
    // Dropping both the answer and any pending read for an unmounted point is what lets it be
    // looked at anew once it returns.
    m_openable.removeIf([&](const auto &known) { return !mounted(known.key()); });
    m_looks.removeIf([&](const auto &look) { return !mounted(look.key()); });
    for (const QString &point : m_mounted) {
        // The root is never looked at, so it stays listed through publish's default. A point
        // already answered or still being read is skipped, so each is looked at once while
        // mounted.
        if (point == QDir::rootPath() || m_openable.contains(point) || m_looks.contains(point))
            continue;
        // The notice is posted to this object's event loop, so takeLooks runs on its thread and
        // not the reader's.
        m_looks.insert(point, std::make_shared<reading::FolderSource>(
                                  point, reading::FolderSource::Reach::OneFolder,
                                  [this] { QMetaObject::invokeMethod(this, &DriveList::takeLooks, Qt::QueuedConnection); }));
    }
    publish();
}

void DriveList::publish()
{
    std::vector<QString> drives;
    std::copy_if(m_mounted.begin(), m_mounted.end(), std::back_inserter(drives),
                 [this](const QString &point) { return m_openable.value(point, true); });
    if (drives == m_drives)
        return;
    m_drives = std::move(drives);
    emit drivesChanged();
}

void DriveList::takeLooks()
{
    for (auto look = m_looks.begin(); look != m_looks.end();) {
        // A zero wait polls the read without blocking.
        const reading::FolderSource::Arrival read = (*look)->startFolder(std::chrono::milliseconds(0));
        if (read.outcome == reading::FolderSource::Outcome::Pending) {
            ++look;
            continue;
        }
        // A volume that fails otherwise, as a drive without a medium does,
        // stays: choosing it puts the drive list back.
        m_openable.insert(look.key(), read.failure != filesystem::PathNotFound);
        look = m_looks.erase(look);
    }
    publish();
}

void DriveList::select(const QString &drive)
{
    // The same drive again emits nothing and runs no handler.
    if (drive == m_drive)
        return;
    m_drive = drive;
    emit driveChanged();
    if (m_changeHandler)
        m_changeHandler();
}

} // namespace browser
