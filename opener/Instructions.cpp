/*
 * Finds the instructions file beside the executable and checks, without opening it, that it is a
 * regular file the user may read.
 */
#include "Instructions.h"

#include "filesystem/FileNames.h"
#include "process/MessageText.h"

#include <QCoreApplication>

#include <sys/stat.h>
#include <unistd.h>

QString instructionsFilePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/instructions.txt");
}

QString instructionsProblem(const QString &path)
{
    // stat and access, never an open: a FIFO put there would block.
    const QByteArray bytes = filesystem::encodeFileName(path);
    struct stat st;
    // stat follows symlinks, so a link to a readable regular file passes; access checks with the
    // process's real user and group ids.
    if (::stat(bytes.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::access(bytes.constData(), R_OK) == 0)
        return {};
    return QCoreApplication::translate("Instructions", "The instructions cannot be read. They were expected in this file:\n\n%1")
        .arg(process::nameForMessage(path));
}
