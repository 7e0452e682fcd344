#include "DesktopFileOpener.h"

#include "filesystem/Failure.h"
#include "filesystem/FileUrl.h"
#include "process/MessageText.h"
#include "process/Process.h"

#include <QCoreApplication>
#include <QDesktopServices>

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

void reportOpenFailure(const QString &path)
{
    const QString message = QCoreApplication::translate("DesktopFileOpener", "The file could not be handed to the desktop's opener:\n\n%1")
                                .arg(process::nameForMessage(path));
    if (const auto &reporter = reporterForTesting())
        reporter(message);
    else
        showInMessageBox(message);
}

} // namespace

void DesktopFileOpener::OpenPath(QString &path)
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
    if (!QDesktopServices::openUrl(url))
        reportOpenFailure(path);
}

void setOpenFailureReporterForTesting(std::function<void(const QString &message)> reporter)
{
    reporterForTesting() = std::move(reporter);
}
