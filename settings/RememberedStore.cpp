#include "RememberedStore.h"

#include "SettingsKeys.h"

#include <QFile>
#include <QSettings>

namespace settings {
namespace {

std::function<void(const QString &, const QString &)> writeObserver;

QSettings openStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, keys::organization, keys::application);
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
void discardIfDamaged()
{
    QString damagedFile;
    {
        QSettings store = openStore();
        if (holdsSoundFile(store) || store.status() != QSettings::FormatError)
            return;
        damagedFile = store.fileName();
    }
    QFile::remove(damagedFile);
}

} // namespace

RememberedValues readRemembered()
{
    QSettings store = openStore();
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
    discardIfDamaged();
    QSettings store = openStore();
    store.setValue(entry(keys::pathSection, keys::pathKey), path);
    store.setValue(entry(keys::specSection, keys::specKey), spec);
    store.sync();
    return store.status() == QSettings::NoError;
}


QString rememberedLocation()
{
    return openStore().fileName();
}

void setWriteObserverForTesting(std::function<void(const QString &, const QString &)> observer)
{
    writeObserver = std::move(observer);
}

} // namespace settings
