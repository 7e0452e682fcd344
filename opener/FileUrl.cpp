/*
 * Builds a strict file URL from the percent-encoded path bytes, keeping slashes.
 */
#include "FileUrl.h"

QUrl fileUrlFromEncodedPath(const QByteArray &encodedPath)
{
    return QUrl::fromEncoded("file://" + encodedPath.toPercentEncoding("/"), QUrl::StrictMode);
}
