#pragma once

#include <QString>
#include <functional>

// The folder and pattern carried from one run to the next, kept per user in
// one INI file of the user's configuration folder.
namespace settings {

struct RememberedValues
{
    QString path; // the folder; empty when nothing is remembered
    QString spec; // the pattern; empty when absent or stored empty
};

// Reads the folder, then the pattern. A missing, damaged or unreadable store
// reads as two empty texts.
RememberedValues readRemembered();

// Writes the folder, then the pattern, and returns only once both are on
// disk. False when the store could not be written.
bool writeRemembered(const QString &path, const QString &spec);

// Where the values are kept, for telling the user what could not be saved.
QString rememberedLocation();

// Tests see every write, in order.
void setWriteObserverForTesting(std::function<void(const QString &path, const QString &spec)> observer);

} // namespace settings
