#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <memory>
#include <sys/types.h>
#include <vector>

namespace filesystem {

// Which folder it is: a folder put under another's name is another folder.
struct FolderIdentity
{
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FolderIdentity &) const = default;
};

// What one read of a folder gives the views: the subfolders the directory
// list may show, sorted as the lists sort, and the files the file list may
// filter, in read order. Immutable once built, so any thread may hold it.
// The names are the bytes on disk, with where each begins, all in one
// block: a folder costs two allocations however many names it holds.
class FolderListing
{
public:
    FolderListing() = default;
    FolderListing(FolderListing &&) = default;
    FolderListing &operator=(FolderListing &&) = default;

    int folderCount() const { return m_folders; }
    int fileCount() const { return m_files; }
    qsizetype nameCount() const { return qsizetype(m_folders) + m_files; }

    // Null-terminated, as system calls take a name.
    const char *folderBytes(int index) const { return names() + m_block[size_t(index)]; }
    const char *fileBytes(int index) const { return names() + m_block[size_t(m_folders + index)]; }
    QString folderName(int index) const;
    QString fileName(int index) const;
    std::vector<QString> folderNames() const;
    // The index of the subfolder of that name in list order, or -1.
    int indexOfFolder(const QString &name) const;

    bool operator==(const FolderListing &other) const;

private:
    friend class ListingBuilder;
    const char *names() const { return reinterpret_cast<const char *>(m_block.get() + m_folders + m_files); }
    size_t blockSize() const { return size_t(m_folders + m_files) * sizeof(std::uint32_t) + m_nameBytes; }

    // Where each subfolder's name begins, then each file's, then the names.
    std::unique_ptr<std::uint32_t[]> m_block;
    int m_folders = 0;
    int m_files = 0;
    size_t m_nameBytes = 0;
};

// Collects the names of one read.
class ListingBuilder
{
public:
    void addFolder(QByteArrayView name) { add(name, m_folderStarts); }
    void addFile(QByteArrayView name) { add(name, m_fileStarts); }
    qsizetype nameCount() const { return qsizetype(m_folderStarts.size() + m_fileStarts.size()); }
    // Sorts the subfolders as the lists do.
    FolderListing finish();

private:
    void add(QByteArrayView name, std::vector<std::uint32_t> &starts);
    std::vector<char> m_names;
    std::vector<std::uint32_t> m_folderStarts;
    std::vector<std::uint32_t> m_fileStarts;
};

} // namespace filesystem
