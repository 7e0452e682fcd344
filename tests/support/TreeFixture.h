#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// A temporary folder tree for tests, built from relative paths: a path
// ending in "/" is a folder, any other is an empty file.
class TreeFixture
{
public:
    explicit TreeFixture(const QStringList &entries = {})
    {
        for (const QString &entry : entries)
            add(entry);
    }

    QString root() const { return QDir(m_dir.path()).canonicalPath(); }
    QString path(const QString &relative) const { return root() + '/' + relative; }

    void add(const QString &relative) const
    {
        const QString full = path(relative);
        if (relative.endsWith('/')) {
            QDir().mkpath(full);
            return;
        }
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        file.open(QIODevice::WriteOnly);
    }

private:
    QTemporaryDir m_dir;
};
