#include "filesystem/OpenFolder.h"

#include "filesystem/Failure.h"
#include "filesystem/FileNames.h"
#include "filesystem/PathRules.h"
#include "filesystem/Volumes.h"

#include <QSet>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filesystem {

namespace {

FolderFault &installedFault()
{
    static FolderFault fault;
    return fault;
}

[[noreturn]] void throwFor(int err)
{
    if (err == EMFILE || err == ENFILE)
        throw OutOfDescriptors();
    throw failureFromErrno(err);
}

void failIfFaulted(const FolderFault &fault, QByteArrayView fullPath, FolderStep step)
{
    if (!fault)
        return;
    if (const int err = fault(decodeFileName(fullPath.data(), fullPath.size()), step))
        throwFor(err);
}

int openNoFollow(int parentFd, const char *name)
{
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throwFor(errno);
    return fd;
}

struct VirtualMounts
{
    QSet<QByteArray> points;
    QSet<QByteArray> parents; // only these folders need a look at each child
};

// Never destroyed: a reader thread may still be inside a read when the
// program ends.
const VirtualMounts &virtualMounts()
{
    static const VirtualMounts *const mounts = [] {
        auto *loaded = new VirtualMounts;
        for (const QString &point : virtualMountPoints(currentMounts())) {
            loaded->points.insert(encodeFileName(point));
            loaded->parents.insert(encodeFileName(posix_paths::parent(point)));
        }
        return loaded;
    }();
    return *mounts;
}

enum class Kind { Skip, Folder, File };

// A link is listed only as what it points to when that is a file; a link to
// a folder is never a folder, so no walk can loop or leave its tree.
Kind kindBehindLink(int folderFd, const char *name)
{
    struct stat st;
    if (::fstatat(folderFd, name, &st, 0) != 0)
        return Kind::Skip;
    return S_ISREG(st.st_mode) ? Kind::File : Kind::Skip;
}

Kind kindOfEntry(int folderFd, const dirent64 *entry)
{
    switch (entry->d_type) {
    case DT_DIR:
        return Kind::Folder;
    case DT_REG:
        return Kind::File;
    case DT_LNK:
        return kindBehindLink(folderFd, entry->d_name);
    case DT_UNKNOWN: {
        // Some file systems leave the type to a stat of its own.
        struct stat st;
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return Kind::Skip;
        if (S_ISLNK(st.st_mode))
            return kindBehindLink(folderFd, entry->d_name);
        return S_ISDIR(st.st_mode) ? Kind::Folder : S_ISREG(st.st_mode) ? Kind::File : Kind::Skip;
    }
    default:
        return Kind::Skip;
    }
}

bool userCanOpen(int folderFd, const char *name)
{
    return ::faccessat(folderFd, name, R_OK | X_OK, AT_EACCESS) == 0;
}

// Read with getdents64 on the descriptor itself: fdopendir would check it
// again with an fstat and two fcntl calls, a fifth of the system calls a
// walk makes for a folder with no entries (counted with strace on 20,000).
class Entries
{
public:
    Entries(int fd, const ListingBuilder &listing, const std::function<bool(qsizetype)> &goOn)
        : m_fd(fd)
        , m_listing(listing)
        , m_goOn(goOn)
    {
    }

    // Null at the end; throws when the read fails part-way or is left.
    const dirent64 *next()
    {
        if (m_offset >= m_filled && !fill())
            return nullptr;
        const auto *entry = reinterpret_cast<const dirent64 *>(m_buffer + m_offset);
        m_offset += entry->d_reclen;
        return entry;
    }

private:
    bool fill()
    {
        if (m_filled > 0 && m_goOn && !m_goOn(m_listing.nameCount()))
            throw Failure(DeviceUnavailable);
        const ssize_t read = ::getdents64(m_fd, m_buffer, sizeof m_buffer);
        if (read < 0)
            throw failureFromErrno(errno);
        m_filled = size_t(read);
        m_offset = 0;
        return read > 0;
    }

    int m_fd;
    const ListingBuilder &m_listing;
    const std::function<bool(qsizetype)> &m_goOn;
    size_t m_filled = 0;
    size_t m_offset = 0;
    alignas(dirent64) char m_buffer[32768];
};

} // namespace

void setFolderFaultForTesting(FolderFault fault)
{
    installedFault() = std::move(fault);
}

const FolderFault &folderFaultForTesting()
{
    return installedFault();
}

OpenFolder OpenFolder::atPath(QByteArrayView fullPath, const FolderFault &fault)
{
    failIfFaulted(fault, fullPath, FolderStep::Open);
    if (fullPath.isEmpty() || fullPath.front() != '/' || fullPath.contains('\0'))
        throw Failure(PathNotFound);
    OpenFolder folder(openNoFollow(AT_FDCWD, "/"));
    QByteArray step;
    qsizetype start = 1;
    while (start < fullPath.size()) {
        qsizetype end = fullPath.indexOf('/', start);
        if (end < 0)
            end = fullPath.size();
        if (end > start) {
            step = fullPath.sliced(start, end - start).toByteArray();
            folder = OpenFolder(openNoFollow(folder.m_fd, step.constData()));
        }
        start = end + 1;
    }
    return folder;
}

OpenFolder OpenFolder::below(const char *name, QByteArrayView fullPath, const FolderFault &fault) const
{
    failIfFaulted(fault, fullPath, FolderStep::Open);
    return OpenFolder(openNoFollow(m_fd, name));
}

OpenFolder::OpenFolder(OpenFolder &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

OpenFolder &OpenFolder::operator=(OpenFolder &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

OpenFolder::~OpenFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void OpenFolder::status(struct stat &st) const
{
    if (::fstat(m_fd, &st) != 0)
        throw failureFromErrno(errno);
}

FolderListing readListing(const OpenFolder &folder, QByteArrayView fullPath, const FolderFault &fault,
                          const std::function<bool(qsizetype namesRead)> &goOn)
{
    const VirtualMounts &virtuals = virtualMounts();
    const bool mayHoldVirtualMount = virtuals.parents.contains(QByteArray::fromRawData(fullPath.data(), fullPath.size()));
    const int fd = folder.fd();
    ListingBuilder listing;
    failIfFaulted(fault, fullPath, FolderStep::Read);
    Entries entries(fd, listing, goOn);
    while (const dirent64 *entry = entries.next()) {
        if (entry->d_name[0] == '.') // hidden, and "." and ".."
            continue;
        const Kind kind = kindOfEntry(fd, entry);
        if (kind == Kind::Skip)
            continue;
        const QByteArrayView name(entry->d_name);
        if (kind == Kind::File) {
            listing.addFile(name);
            continue;
        }
        if (!userCanOpen(fd, entry->d_name))
            continue;
        if (mayHoldVirtualMount && virtuals.points.contains(posix_paths::entry(fullPath, name)))
            continue;
        listing.addFolder(name);
    }
    return listing.finish();
}

} // namespace filesystem
