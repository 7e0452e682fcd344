#include "DesktopFileOpener.h"

#include "filesystem/Failure.h"
#include "filesystem/FileNames.h"
#include "filesystem/FileUrl.h"
#include "process/MessageText.h"
#include "process/Process.h"

#include <QCoreApplication>
#include <QDesktopServices>

#include <climits>

namespace {

void showInMessageBox(const QString &message)
{
    process::showMessage(message);
}

std::function<void(const QString &)> &reporterForTesting()
{
    static std::function<void(const QString &)> reporter;
    return reporter;
}

void report(const QString &message)
{
    if (const auto &reporter = reporterForTesting())
        reporter(message);
    else
        showInMessageBox(message);
}

void reportOpenFailure(const QString &path)
{
    report(QCoreApplication::translate("DesktopFileOpener", "The file could not be handed to the desktop's opener:\n\n%1")
               .arg(process::nameForMessage(path)));
}

} // namespace

void DesktopFileOpener::OpenPath(const QString &path)
{
    if (path.isEmpty())
        return; // no file is named, so there is nothing to present
    // The exact bytes on disk, also for names that are not valid UTF-8; a
    // text holding a NUL names no file.
    QUrl url;
    try {
        url = filesystem::fileUrlOfPath(path);
    } catch (const filesystem::Failure &) {
        reportOpenFailure(path);
        return;
    }
    // The search reaches folders one name at a time, however deep; an
    // application handed the whole path could not open it.
    if (filesystem::encodeSystemPath(path).size() >= PATH_MAX) {
        report(QCoreApplication::translate("DesktopFileOpener",
                                           "The file's full path is longer than the system can open:\n\n%1")
                   .arg(process::nameForMessage(path)));
        return;
    }
    if (!QDesktopServices::openUrl(url))
        reportOpenFailure(path);
}

void setOpenFailureReporterForTesting(std::function<void(const QString &message)> reporter)
{
    reporterForTesting() = std::move(reporter);
}
