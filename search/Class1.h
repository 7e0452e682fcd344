#pragma once

#include <QString>
#include <functional>

namespace browser {
class DirList;
class FileList;
class ListBox;
} // namespace browser
namespace filesystem {
struct FolderListing;
} // namespace filesystem

// The models a walk moves and reads: the browser's directory list, file
// list and result list.
struct SearchModels
{
    browser::DirList &dirList;
    browser::FileList &filList;
    browser::ListBox &lstFoundFiles;
};

// One search: walks the tree below the directory list's folder by moving the
// directory list, and appends every matching file to the result list.
class Class1
{
public:
    static constexpr int Finished = 0;
    static constexpr int Abandoned = -1;

    // `stopRequested` is asked after every yield; a walk told to stop winds
    // up at once, as an abandoned one does, without a message.
    explicit Class1(SearchModels models, std::function<bool()> stopRequested = {});

    int DirDiver(const QString &NewPath, const QString &BackUp);

private:
    int walkFolder(const QString &NewPath, const QString &BackUp);
    bool entered(const QString &folder);
    bool waitForReadAhead(const QString &folder) const;
    bool stopRequested() const { return m_stopRequested && m_stopRequested(); }
    int currentIndexOf(const filesystem::FolderListing &counted, int countedIndex) const;
    void addOwnFiles();

    SearchModels m_models;
    std::function<bool()> m_stopRequested;
};
