#pragma once

#include <QByteArray>
#include <QByteArrayAlgorithms>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A listening UNIX socket leaves a socket file behind in its folder.
inline bool makeSocket(const QByteArray &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    qstrcpy(address.sun_path, path.constData());
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}
