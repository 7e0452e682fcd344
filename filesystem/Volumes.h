#pragma once

#include <QByteArrayView>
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

// Mount points of virtual file systems, hidden from the directory list.
std::vector<QString> virtualMountPoints(const std::vector<Volume> &mounts);

// The system's current mount table; tests may replace it.
std::vector<Volume> currentMounts();
void setMountSourceForTesting(std::function<std::vector<Volume>()> source);

} // namespace filesystem
