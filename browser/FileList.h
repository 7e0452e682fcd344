#pragma once

#include "filesystem/FolderListing.h"
#include "filesystem/NamePattern.h"

#include <QObject>
#include <memory>
#include <optional>
#include <vector>

namespace browser {

// The files of one folder whose bare names match the pattern, sorted.
// Matching happens when the entries are first read, so a walk that moves
// the list through a folder many times filters it once.
class FileList : public QObject
{
    Q_OBJECT

public:
    explicit FileList(QObject *parent = nullptr);

    QString Pattern() const { return m_patternText; }
    void setPattern(const QString &pattern);
    QString Path() const { return m_path; }
    // Shows a folder whose entries the caller has just read: the list
    // follows the directory list, which has read them.
    void setPath(const QString &path, std::shared_ptr<const filesystem::FolderListing> listing);
    int ListCount() const;
    QString List(int index) const;
    // The names shown, List(0) first.
    const std::vector<QString> &names() const;

signals:
    void shownChanged();

private:
    QString m_path;
    QString m_patternText;
    filesystem::NamePattern m_pattern;
    std::shared_ptr<const filesystem::FolderListing> m_listing;
    mutable std::optional<std::vector<QString>> m_matches;
};

} // namespace browser
