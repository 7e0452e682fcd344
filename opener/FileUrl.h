#pragma once

#include <QByteArray>
#include <QUrl>

// The file URL for a full path given as the bytes the file system knows it
// by. Every byte outside the unreserved set is percent-encoded, so blanks,
// "#", "?" and bytes that are not UTF-8 name exactly that file.
QUrl fileUrlFromEncodedPath(const QByteArray &encodedPath);
