#pragma once

#include <QString>
#include <functional>
#include <memory>

// Presents a file to the user with whatever the desktop uses for files of
// its kind.
class FileOpener
{
public:
    virtual ~FileOpener();
    virtual void OpenPath(const QString &path) = 0;
};

// Component creation: a new opener on every call.
std::unique_ptr<FileOpener> createFileOpener();

// Tests make createFileOpener hand out their own openers; an empty function
// restores the real one.
void setFileOpenerFactoryForTesting(std::function<std::unique_ptr<FileOpener>()> factory);
