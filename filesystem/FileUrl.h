#pragma once

#include <QByteArray>
#include <QStringView>
#include <QUrl>

namespace filesystem {

// The file URL for a full path given as the bytes the file system knows it
// by. Every byte outside the unreserved set is percent-encoded, so blanks,
// "#", "?" and bytes that are not UTF-8 name exactly that file.
QUrl fileUrlFromEncodedPath(const QByteArray &encodedPath);

// The file URL for a full path as the program holds it, stray bytes of a
// name that is not UTF-8 included. Throws Failure(PathNotFound) for a text
// holding a NUL, which names no file.
QUrl fileUrlOfPath(QStringView path);

} // namespace filesystem
