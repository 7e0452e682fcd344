#pragma once

#include "FileOpener.h"

#include <QString>
#include <functional>

// Hands the file to the desktop's default application for it. The
// application is started detached, so it stays when Quorvel ends.
class DesktopFileOpener : public FileOpener
{
public:
    void OpenPath(const QString &path) override;
};

// Told, with a message naming the path, when the desktop would not take a
// file. By default a modal message box; an empty function restores it.
void setOpenFailureReporterForTesting(std::function<void(const QString &message)> reporter);
