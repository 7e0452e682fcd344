#pragma once

#include "filesystem/FolderListing.h"

#include <QByteArrayView>
#include <QString>
#include <functional>

struct stat;

namespace filesystem {

// Tests: the errno with which a chosen folder's open or read fails (0 for
// none), as on a failing disk, or a kernel folder that is refused when read
// though access() allows it. Called just before the step, so a test may also
// change the tree there or hold the step as a stalled disk would. A search
// takes the one installed when it starts, so its readers never share it.
enum class FolderStep { Open, Read };
using FolderFault = std::function<int(const QString &fullPath, FolderStep step)>;
void setFolderFaultForTesting(FolderFault fault);
const FolderFault &folderFaultForTesting();

// An open folder. Every folder is opened relative to its opened parent and
// never through a link, so no step of a path is ever resolved through a link
// put in a folder's place, however the tree changes meanwhile; what is read
// of it is read through the descriptor, never by its name again.
class OpenFolder
{
public:
    // The folder at a full path, opened one step at a time from the root,
    // so a path longer than the system takes whole opens too. Throws
    // Failure when any step is not a folder one may open, OutOfDescriptors
    // when no descriptor is left.
    static OpenFolder atPath(QByteArrayView fullPath, const FolderFault &fault = {});
    // Its subfolder `name`, whose full path is `fullPath`; throws as atPath.
    OpenFolder below(const char *name, QByteArrayView fullPath, const FolderFault &fault = {}) const;

    OpenFolder(OpenFolder &&other) noexcept;
    OpenFolder &operator=(OpenFolder &&other) noexcept;
    ~OpenFolder();

    int fd() const { return m_fd; }
    // Throws Failure when the folder cannot be looked at.
    void status(struct stat &st) const;

private:
    explicit OpenFolder(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

// Reads the open folder's entries. `goOn` is asked between two batches of
// entries with the number of names read so far; when it says no, the read
// is left, so a folder whose listing never ends is left as soon as the
// search that reads it stops. Mount points of virtual file systems come
// from currentMounts(), read once. Throws Failure when the read fails
// part-way or is left.
FolderListing readListing(const OpenFolder &folder, QByteArrayView fullPath, const FolderFault &fault = {},
                          const std::function<bool(qsizetype namesRead)> &goOn = {});

} // namespace filesystem
