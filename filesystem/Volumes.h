#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

namespace filesystem {

struct Volume
{
    QString mountPoint;
    QString source;
    QString fsType;
};

// Parses /proc/self/mounts (octal escapes such as \040 undone).
std::vector<Volume> parseMountTable(QByteArrayView text);

// proc, sysfs, devtmpfs, cgroup and their kind: never shown or walked.
bool isVirtualFileSystem(QStringView fsType);

// The volumes the drive list offers: "/" first, then other mounted real
// file systems, each mount point once, sorted. None is looked at on disk
// here, as a volume that does not answer would block the caller.
std::vector<QString> driveMountPoints(const std::vector<Volume> &mounts);

// The mount point among `drives` that holds `fullPath` (the longest match).
QString volumeHolding(const std::vector<QString> &drives, const QString &fullPath);

// The mount points of a mount table as system calls take them: which mount
// holds a folder, told with no system call.
class MountPoints
{
public:
    explicit MountPoints(const std::vector<Volume> &mounts);
    // The longest mount point that holds `path`; empty when none does.
    QByteArray holding(QByteArrayView path) const;
    // The mount that holds `path`, an entry of a folder on `parentMount`:
    // the entry's own when it is a mount point.
    QByteArray holdingEntry(const QByteArray &path, const QByteArray &parentMount) const
    {
        return m_points.contains(path) ? path : parentMount;
    }

private:
    QSet<QByteArray> m_points;
};

// Mount points of virtual file systems, hidden from the directory list.
std::vector<QString> virtualMountPoints(const std::vector<Volume> &mounts);

// The system's current mount table; tests may replace it.
std::vector<Volume> currentMounts();
void setMountSourceForTesting(std::function<std::vector<Volume>()> source);

} // namespace filesystem
