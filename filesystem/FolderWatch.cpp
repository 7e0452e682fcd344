#include "filesystem/FolderWatch.h"

#include "filesystem/OpenFolder.h"

#include <QByteArray>

#include <sys/inotify.h>
#include <unistd.h>

namespace filesystem {

std::shared_ptr<const FolderWatch> FolderWatch::on(const OpenFolder &folder)
{
    const int queue = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (queue < 0)
        return {};
    auto watch = std::shared_ptr<const FolderWatch>(new FolderWatch(queue));
    // The descriptor's own entry in /proc names the folder that is open,
    // wherever it lies now. A permission changed counts: the list shows
    // only folders one may open.
    constexpr uint32_t changes = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF
        | IN_MOVE_SELF | IN_ONLYDIR;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(folder.fd());
    if (::inotify_add_watch(queue, self.constData(), changes) < 0)
        return {};
    return watch;
}

FolderWatch::~FolderWatch()
{
    ::close(m_fd);
}

bool FolderWatch::takeChanges() const
{
    alignas(inotify_event) char events[4096];
    bool changed = false;
    while (::read(m_fd, events, sizeof events) > 0)
        changed = true;
    return changed;
}

} // namespace filesystem
