#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace browser {
class DirList;
class FileList;
class ListBox;
} // namespace browser
namespace reading {
class FolderNode;
class FolderSource;
} // namespace reading

// The models a walk moves and reads: the browser's directory list, file
// list and result list.
struct SearchModels
{
    browser::DirList &dirList;
    browser::FileList &filList;
    browser::ListBox &lstFoundFiles;
};

// One search: walks the tree below the directory list's folder by moving the
// directory list, and appends every matching file to the result list. The
// folders come from a folder source the top call starts and stops, whose
// threads read them ahead of the walk: the walk takes each with no system
// call, and waits for one still being read while the window answers.
class Class1
{
public:
    static constexpr int Finished = 0;
    static constexpr int Abandoned = -1;

    // `stopRequested` is asked after every yield and while the walk waits
    // for a folder being read; a walk told to stop winds up at once, as an
    // abandoned one does, without a message, the directory list back on the
    // start folder.
    explicit Class1(SearchModels models, std::function<bool()> stopRequested = {});
    ~Class1();

    int DirDiver(const QString &NewPath, const QString &BackUp);

private:
    int searchFrom(const QString &start, const QString &BackUp);
    int walkFolder(const QString &NewPath, const QString &BackUp);
    bool stopRequested() const { return m_stopRequested && m_stopRequested(); }
    bool addOwnFiles();

    SearchModels m_models;
    std::function<bool()> m_stopRequested;
    std::unique_ptr<reading::FolderSource> m_source;
    // The folders the walk is in, from the start folder down.
    std::vector<std::shared_ptr<const reading::FolderNode>> m_folders;
};
