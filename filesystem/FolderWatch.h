#pragma once

#include <memory>

namespace filesystem {

class OpenFolder;

// A watch on the entries of one open folder. It is set up by the thread
// that opened the folder, through its descriptor, so it watches exactly
// the folder read, never one put in its place by name; the window's
// thread only reads its events, which touches no disk. Each watch has a
// notification queue of its own, so two watches of one folder never share
// what one of them removes.
class FolderWatch
{
public:
    // None when the system gives no watch (too many in use, say): the
    // folder is then shown as read and not followed.
    static std::shared_ptr<const FolderWatch> on(const OpenFolder &folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;

    // Readable when entries changed.
    int fd() const { return m_fd; }
    // Empties the queue; true when anything in it was a change.
    bool takeChanges() const;

private:
    explicit FolderWatch(int fd) : m_fd(fd) {}
    const int m_fd;
};

} // namespace filesystem
