#pragma once

#include "support/SocketFile.h"

#include <QByteArray>
#include <QStringView>

#include <sys/stat.h>
#include <unistd.h>

// Puts a "fifo", a "socket" or a "link to a fifo" at `path`; the FIFO a link
// points to is made at `target`. False for any other kind.
inline bool makeSpecialFile(QStringView kind, const QByteArray &path, const QByteArray &target)
{
    if (kind == u"fifo")
        return ::mkfifo(path.constData(), 0644) == 0;
    if (kind == u"link to a fifo")
        return ::mkfifo(target.constData(), 0644) == 0 && ::symlink(target.constData(), path.constData()) == 0;
    if (kind == u"socket")
        return makeSocket(path);
    return false;
}
