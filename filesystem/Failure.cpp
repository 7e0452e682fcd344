/*
 * Turns errno values and numbered conditions into Failure exceptions that carry a fixed English
 * description, held as text and as UTF-8 for what().
 */
#include "filesystem/Failure.h"

#include <cerrno>

namespace filesystem {

QString standardDescription(int number)
{
    switch (number) {
    case OutOfMemory:
        return QStringLiteral("Out of memory");
    case DeviceUnavailable:
        return QStringLiteral("Device unavailable");
    case PermissionDenied:
        return QStringLiteral("Permission denied");
    case PathNotFound:
        return QStringLiteral("Path not found");
    default:
        // Any other number still gets a description; e.g. 5 gives "Unknown error 5".
        return QStringLiteral("Unknown error %1").arg(number);
    }
}

Failure::Failure(int number)
    : m_number(number)
    , m_description(standardDescription(number))
    , m_what(m_description.toUtf8())
{
}

Failure failureFromErrno(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return Failure(PathNotFound);
    case EACCES:
    case EPERM:
        return Failure(PermissionDenied);
    case ENOMEM:
        return Failure(OutOfMemory);
    case ENXIO:
    case ENODEV:
    case EIO:
    case ENOMEDIUM:
    case ESTALE:
    default:
        // Anything else that keeps a folder from being read looks to the
        // user like a volume that does not answer.
        return Failure(DeviceUnavailable);
    }
}

} // namespace filesystem
