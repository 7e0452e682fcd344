#pragma once

#include <QObject>
#include <functional>
#include <vector>

namespace browser {

class SearchLock;

// The mounted volumes of real file systems; a drive's text is its mount
// point. The list is read again whenever the user opens it, so media
// mounted since show up.
class DriveList : public QObject
{
    Q_OBJECT

public:
    DriveList(const SearchLock &lock, QObject *parent = nullptr);

    QString Drive() const { return m_drive; }
    // Selects the volume that holds the full path `text`; throws
    // Failure(DeviceUnavailable) for a text that is no full path.
    void setDrive(const QString &text);
    const std::vector<QString> &drives() const { return m_drives; }

    // The user's commands; false when refused while a search runs.
    bool userOpen();
    bool userChoose(const QString &drive);

    // The Change notification, run inside the set or choice that raised it.
    void onChange(std::function<void()> handler) { m_changeHandler = std::move(handler); }

signals:
    void drivesChanged();
    void driveChanged();

private:
    void reloadDrives();
    void select(const QString &drive);

    const SearchLock &m_lock;
    QString m_drive;
    std::vector<QString> m_drives;
    std::function<void()> m_changeHandler;
};

} // namespace browser
