#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// How folder paths and result entries are written, stated once per platform.
// Nothing else in the program tests separators or root lengths itself.
namespace filesystem {

struct RememberedSplit
{
    QString drive;  // handed to the drive list's Drive
    QString folder; // handed to the directory list's Path afterwards
};

namespace posix_paths {
inline constexpr QChar separator = u'/';
bool isRoot(QStringView folder);                         // "/" only
bool isFullPath(QStringView path);                       // begins with "/"
QString normalised(const QString &fullPath);             // no doubled or trailing "/", "." and ".." resolved
QString entryPrefix(const QString &folder);              // "/a" -> "/a/", "/" -> "/"
QString entry(const QString &folder, QStringView name);  // prefix + bare name
QString parent(const QString &folder);                   // "/a/b" -> "/a"; "/" -> "/"
QString name(const QString &folder);                     // "/a/b" -> "b"; "/" -> "/"
RememberedSplit splitRemembered(const QString &saved);   // drive: the path itself (its volume is chosen), folder: the path
// The same for a folder's path and a name as the bytes system calls take.
QByteArray entry(QByteArrayView folder, QByteArrayView name);
} // namespace posix_paths

namespace windows_paths {
inline constexpr QChar separator = u'\\';
bool isRoot(QStringView folder);                         // "D:\" : three characters
bool isFullPath(QStringView path);                       // "D:\..."
QString entryPrefix(const QString &folder);              // "D:\Music" -> "D:\Music\", "D:\" -> "D:\"
QString entry(const QString &folder, QStringView name);
QString parent(const QString &folder);                   // "D:\a\b" -> "D:\a"; "D:\a" -> "D:\"
QString name(const QString &folder);
RememberedSplit splitRemembered(const QString &saved);   // first two characters, and the rest
} // namespace windows_paths

#ifdef Q_OS_WIN
namespace native_paths = windows_paths;
#else
namespace native_paths = posix_paths;
#endif

} // namespace filesystem
