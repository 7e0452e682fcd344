#pragma once

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace reading {
class FolderSource;
} // namespace reading

namespace browser {

class SearchLock;

// The mounted volumes of real file systems; a drive's text is its mount
// point. The list is read again whenever the user opens it, so media
// mounted since show up. Each mount point is looked at once on a reader's
// thread, never on the window's, and a volume that cannot be opened (a
// file mounted in a folder's place, a mount point gone) is left out once
// that is known.
class DriveList : public QObject
{
    Q_OBJECT

public:
    DriveList(const SearchLock &lock, QObject *parent = nullptr);
    ~DriveList() override;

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
    void publish();
    void takeLooks();
    void select(const QString &drive);

    const SearchLock &m_lock;
    QString m_drive;
    std::vector<QString> m_mounted;
    std::vector<QString> m_drives;
    // By mount point: the read that looks at it, none once it answered.
    QHash<QString, std::shared_ptr<reading::FolderSource>> m_looks;
    // By mount point, once looked at: whether it can be opened at all.
    QHash<QString, bool> m_openable;
    std::function<void()> m_changeHandler;
};

} // namespace browser
