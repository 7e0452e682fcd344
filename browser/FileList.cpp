/*
 * Lists the files of a folder whose names match a pattern, sorted. setPath and setPattern drop the
 * cached matches and emit shownChanged. names() rebuilds the matches on its next call, and
 * ListCount and List both go through it.
 */
#include "browser/FileList.h"

#include "filesystem/ListOrder.h"

namespace browser {

FileList::FileList(QObject *parent)
    : QObject(parent)
    , m_patternText(QStringLiteral("*.*"))
    , m_pattern(m_patternText)
{
}

void FileList::setPattern(const QString &pattern)
{
    m_patternText = pattern;
    m_pattern = filesystem::NamePattern(pattern);
    m_matches.reset();
    emit shownChanged();
}

void FileList::setPath(const QString &path, std::shared_ptr<const filesystem::FolderListing> listing)
{
    m_path = path;
    m_listing = std::move(listing);
    m_matches.reset();
    emit shownChanged();
}

const std::vector<QString> &FileList::names() const
{
    // An unset optional, not an empty vector, marks the cache stale, so an empty result is cached
    // too.
    if (!m_matches) {
        std::vector<QString> found;
        if (m_listing) {
            for (int i = 0; i < m_listing->fileCount(); ++i) {
                // The raw bytes are matched, and the shown name is taken separately.
                if (m_pattern.matches(QByteArrayView(m_listing->fileBytes(i))))
                    found.push_back(m_listing->fileName(i));
            }
            filesystem::sortForLists(found);
        }
        m_matches = std::move(found);
    }
    return *m_matches;
}

int FileList::ListCount() const
{
    return int(names().size());
}

QString FileList::List(int index) const
{
    const auto &all = names();
    return index >= 0 && index < int(all.size()) ? all[size_t(index)] : QString();
}

} // namespace browser
