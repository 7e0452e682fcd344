#include "DesktopFileOpener.h"

#include "FileUrl.h"

#include <QDesktopServices>
#include <QFile>
#include <QMessageBox>

namespace {

void showInMessageBox(const QString &message)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quorvel"), message, QMessageBox::Ok);
    box.exec();
}

std::function<void(const QString &)> &reporterForTesting()
{
    static std::function<void(const QString &)> reporter;
    return reporter;
}

void reportOpenFailure(const QString &path)
{
    const QString message = QStringLiteral("The file could not be handed to the desktop's opener:\n\n%1").arg(path);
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
    // TODO: platform::encodeFileName(path), so that bytes a name could not decode reach the URL unchanged.
    const QByteArray encodedPath = QFile::encodeName(path);
    if (!QDesktopServices::openUrl(fileUrlFromEncodedPath(encodedPath)))
        reportOpenFailure(path);
}

void setOpenFailureReporterForTesting(std::function<void(const QString &message)> reporter)
{
    reporterForTesting() = std::move(reporter);
}
