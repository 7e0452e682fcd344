#include "StoreFile.h"

#include "SettingsKeys.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>

namespace settings {
namespace {

// Absent is fine; a folder on the way that is no folder (ENOTDIR) is not.
bool absentOrRegular(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno != ENOTDIR;
    return S_ISREG(st.st_mode);
}

} // namespace

QString storeFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + keys::organization + u'/'
        + keys::application + QStringLiteral(".conf");
}

bool storeFileIsSafeToOpen(const QString &file)
{
    // QSettings takes a lock file beside the file when it writes, and reads
    // one that is left over.
    return absentOrRegular(file) && absentOrRegular(file + QStringLiteral(".lock"));
}

} // namespace settings
