#pragma once

#include <QString>

// The one file that holds the remembered values, and whether it may be
// opened at all.
namespace settings {

// <the user's configuration folder>/Quorvel/Quorvel.conf, honouring
// $XDG_CONFIG_HOME.
QString storeFilePath();

// False when the file, its lock file or a folder on the way to it is
// something other than a regular file or a folder (a FIFO, a device, a
// socket, also behind a link): opening such a thing can block for ever or
// read a device. A file that is not there yet may be opened.
bool storeFileIsSafeToOpen(const QString &file);

} // namespace settings
