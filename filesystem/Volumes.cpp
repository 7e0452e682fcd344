/*
 * Reads the mount table into Volume records, from /proc/self/mounts or from a source set by tests,
 * and sorts them by file system type into virtual, network and device-backed ones. The drive list
 * gets "/" plus the real mount points, sorted and without repeats; the directory list gets the
 * virtual ones to hide. Which mount holds a path is the longest mount point that is the path or a
 * folder above it, matched as text: as QString for drives, as encoded bytes in MountPoints.
 */
#include "filesystem/Volumes.h"

#include "filesystem/FileNames.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace filesystem {

namespace {

// Held in a function-local static; while it is empty, currentMounts reads /proc instead.
std::function<std::vector<Volume>()> &mountSource()
{
    static std::function<std::vector<Volume>()> source;
    return source;
}

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// The kernel writes blanks, tabs, newlines and backslashes in a field as
// "\" and three octal digits.
QString unescapedField(QByteArrayView field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // All three digits must follow inside the field, or the backslash is kept as it is:
        // "a\040b" gives 0<<6 | 4<<3 | 0 = 32, a blank, between a and b.
        if (field[i] == '\\' && i + 3 < field.size() && isOctalDigit(field[i + 1])
            && isOctalDigit(field[i + 2]) && isOctalDigit(field[i + 3])) {
            bytes += char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
            i += 3;
        } else {
            bytes += field[i];
        }
    }
    return decodeFileName(bytes.constData(), bytes.size());
}

// Runs of blanks and tabs separate fields; leading, trailing and repeated ones give no empty
// field, so " a\t b " yields a and b.
std::vector<QByteArrayView> fieldsOf(QByteArrayView line)
{
    std::vector<QByteArrayView> fields;
    qsizetype start = 0;
    while (start < line.size()) {
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
            ++start;
        qsizetype end = start;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        if (end > start)
            fields.push_back(line.sliced(start, end - start));
        start = end;
    }
    return fields;
}

bool isNetworkFileSystem(QStringView fsType)
{
    static constexpr std::array<QStringView, 18> network = {
        u"nfs",       u"nfs4",           u"cifs",         u"smb3",       u"smbfs",      u"fuse.sshfs",
        u"sshfs",     u"9p",             u"ceph",         u"fuse.ceph",  u"glusterfs",  u"fuse.glusterfs",
        u"afs",       u"davfs",          u"fuse.davfs2",  u"lustre",     u"ncpfs",      u"fuse.rclone",
    };
    return std::find(network.begin(), network.end(), fsType) != network.end();
}

bool isRealFileSystem(const Volume &volume)
{
    if (isVirtualFileSystem(volume.fsType))
        return false;
    // Network types are accepted before the source test, which would otherwise demand a /dev/
    // source.
    if (isNetworkFileSystem(volume.fsType))
        return true;
    // squashfs images are read-only packages (snaps and the like), not media.
    return volume.source.startsWith(u"/dev/") && volume.fsType != u"squashfs";
}

// The longest of `points` that is `path` or a folder above it.
template<typename Points, typename View>
auto longestHolding(const Points &points, View path)
{
    // Default-constructed, so the result is empty when no point holds the path.
    typename Points::value_type best;
    for (const auto &point : points) {
        // The match must end at a folder boundary: "/mnt" holds "/mnt/x" but not "/mnt2/x", and
        // "/" ends in a slash, so it holds every absolute path. On a tie the first point found
        // stays.
        const bool holds = path.startsWith(point)
            && (path.size() == point.size() || point.endsWith('/') || path[point.size()] == '/');
        if (holds && point.size() > best.size())
            best = point;
    }
    return best;
}

std::vector<Volume> readProcMounts()
{
    QFile file(QStringLiteral("/proc/self/mounts"));
    // An unreadable table gives no volumes at all.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseMountTable(file.readAll());
}

} // namespace

std::vector<Volume> parseMountTable(QByteArrayView text)
{
    std::vector<Volume> mounts;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const std::vector<QByteArrayView> fields = fieldsOf(text.sliced(start, end - start));
        // Table fields come as source, mount point and type. Lines with fewer fields, empty ones
        // included, are skipped, and a last line without a newline still counts.
        if (fields.size() >= 3)
            mounts.push_back({unescapedField(fields[1]), unescapedField(fields[0]), unescapedField(fields[2])});
        start = end + 1;
    }
    return mounts;
}

bool isVirtualFileSystem(QStringView fsType)
{
    // Not autofs: its placeholder shares the mount point of the volume it
    // mounts on demand, which is as real as any other.
    static constexpr std::array<QStringView, 29> virtualTypes = {
        u"proc",       u"sysfs",       u"devtmpfs",    u"devpts",      u"cgroup",     u"cgroup2",
        u"securityfs", u"debugfs",     u"tracefs",     u"pstore",      u"bpf",        u"mqueue",
        u"hugetlbfs",  u"configfs",    u"fusectl",     u"binfmt_misc", u"efivarfs",
        u"rpc_pipefs", u"nsfs",        u"selinuxfs",   u"ramfs",       u"rootfs",     u"nfsd",
        u"cpuset",     u"xenfs",       u"fuse.lxcfs",  u"fuse.portal", u"fuse.gvfsd-fuse", u"devfs",
    };
    return std::find(virtualTypes.begin(), virtualTypes.end(), fsType) != virtualTypes.end();
}

std::vector<QString> driveMountPoints(const std::vector<Volume> &mounts)
{
    const QString root = QStringLiteral("/");
    std::vector<QString> others;
    for (const Volume &volume : mounts) {
        // Not looked at on disk: a volume that does not answer would hold the
        // window. One that is no folder fails to open when chosen, as a
        // drive without a medium does.
        if (volume.mountPoint != root && isRealFileSystem(volume))
            others.push_back(volume.mountPoint);
    }
    // "/" is left out above and put first below, so it leads the list even when the table lacks
    // it. Sorting, then unique, drops a mount point that is listed twice.
    std::sort(others.begin(), others.end());
    others.erase(std::unique(others.begin(), others.end()), others.end());

    std::vector<QString> drives{root};
    drives.insert(drives.end(), others.begin(), others.end());
    return drives;
}

QString volumeHolding(const std::vector<QString> &drives, const QString &fullPath)
{
    return longestHolding(drives, QStringView(fullPath));
}

MountPoints::MountPoints(const std::vector<Volume> &mounts)
{
    // Every mount, virtual ones too, is stored as encoded bytes, so holdingEntry compares against
    // paths in the form that system calls take.
    for (const Volume &volume : mounts)
        m_points.insert(encodeFileName(volume.mountPoint));
}

QByteArray MountPoints::holding(QByteArrayView path) const
{
    return longestHolding(m_points, path);
}

std::vector<QString> virtualMountPoints(const std::vector<Volume> &mounts)
{
    std::vector<QString> points;
    for (const Volume &volume : mounts) {
        if (isVirtualFileSystem(volume.fsType))
            points.push_back(volume.mountPoint);
    }
    return points;
}

std::vector<Volume> currentMounts()
{
    if (mountSource())
        return mountSource()();
    return readProcMounts();
}

void setMountSourceForTesting(std::function<std::vector<Volume>()> source)
{
    // An empty function brings back the reading of /proc/self/mounts.
    mountSource() = std::move(source);
}

} // namespace filesystem
