#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names on Linux are bytes, not text. Names that are not valid UTF-8
// keep each stray byte as a lone surrogate (U+DC80..U+DCFF), so every name
// read from disk turns back into exactly the same bytes.
namespace filesystem {

QString decodeFileName(const char *bytes, qsizetype length);
// The character a name's bytes hold at `at`, as decodeFileName decodes it,
// and how many bytes it takes.
char32_t fileNameCharacterAt(QByteArrayView name, qsizetype at, qsizetype &bytes);
QByteArray encodeFileName(QStringView name);

// A full path as the bytes a system call takes. A text holding a NUL names
// no file (the call would see only the part before it): throws
// Failure(PathNotFound) instead.
QByteArray encodeSystemPath(QStringView path);

} // namespace filesystem
