/*
 * Builds file URLs by percent-encoding the path bytes, keeping slashes, so that strict parsing
 * accepts any name.
 */
#include "filesystem/FileUrl.h"

#include "filesystem/FileNames.h"

namespace filesystem {

QUrl fileUrlFromEncodedPath(const QByteArray &encodedPath)
{
    return QUrl::fromEncoded("file://" + encodedPath.toPercentEncoding("/"), QUrl::StrictMode);
}

QUrl fileUrlOfPath(QStringView path)
{
    return fileUrlFromEncodedPath(encodeSystemPath(path));
}

} // namespace filesystem
