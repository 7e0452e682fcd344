#pragma once

#include <QString>
#include <QByteArray>
#include <exception>

namespace filesystem {

// Numbered conditions raised by the views; the numbers are the classic ones
// users and old documentation know.
enum FailureNumber : int {
    OutOfMemory = 7,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    PathNotFound = 76,
};

QString standardDescription(int number);

class Failure : public std::exception
{
public:
    explicit Failure(int number);
    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

// No descriptor was left to open a folder with (EMFILE, ENFILE): a state of
// the process or the system, never of the folder, which opens once
// descriptors are free again.
class OutOfDescriptors : public Failure
{
public:
    OutOfDescriptors() : Failure(DeviceUnavailable) {}
};

// Maps an errno from reading a folder to the condition a user understands.
Failure failureFromErrno(int err);

} // namespace filesystem
