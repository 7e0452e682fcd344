#include "RememberedStore.h"

#include "SettingsKeys.h"
#include "StoreFile.h"

#include <QFile>
#include <QSettings>

namespace settings {
namespace {

std::function<void(const QString &, const QString &)> writeObserver;

// Exactly one file, with no fallbacks elsewhere: QSettings reads every file
// it is given as soon as it is made.
QSettings openStore(const QString &file)
{
    return QSettings(file, QSettings::IniFormat);
}

QString entry(const QString &section, const QString &key)
{
    return section + u'/' + key;
}

// Parses every section, so damage anywhere in the file shows in status().
bool holdsSoundFile(QSettings &store)
{
    store.allKeys();
    return store.status() == QSettings::NoError;
}

// QSettings keeps a format error for the object's whole life, where it would
// hide whether our own write failed. A damaged file holds nothing we would
// read anyway, so it goes before we write.
void discardIfDamaged(const QString &file)
{
    {
        QSettings store = openStore(file);
        if (holdsSoundFile(store) || store.status() != QSettings::FormatError)
            return;
    }
    QFile::remove(file);
}

} // namespace

RememberedValues readRemembered()
{
    const QString file = storeFilePath();
    if (!storeFileIsSafeToOpen(file))
        return {}; // as damaged: nothing is remembered
    QSettings store = openStore(file);
    if (!holdsSoundFile(store))
        return {};
    RememberedValues values;
    values.path = store.value(entry(keys::pathSection, keys::pathKey)).toString();
    values.spec = store.value(entry(keys::specSection, keys::specKey)).toString();
    return values;
}

bool writeRemembered(const QString &path, const QString &spec)
{
    if (writeObserver)
        writeObserver(path, spec);
    const QString file = storeFilePath();
    if (!storeFileIsSafeToOpen(file))
        return false;
    discardIfDamaged(file);
    QSettings store = openStore(file);
    store.setValue(entry(keys::pathSection, keys::pathKey), path);
    store.setValue(entry(keys::specSection, keys::specKey), spec);
    store.sync();
    return store.status() == QSettings::NoError;
}

QString rememberedLocation()
{
    return storeFilePath();
}

void setWriteObserverForTesting(std::function<void(const QString &, const QString &)> observer)
{
    writeObserver = std::move(observer);
}

} // namespace settings
