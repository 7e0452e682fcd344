#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <cstdlib>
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
// The names are the bytes on disk, followed by where each begins, all in
// one block that grew in place as the folder was read: a folder costs one
// allocation however many names it holds, and its names are never copied.
class FolderListing
{
public:
    int folderCount() const { return m_folders; }
    int fileCount() const { return m_files; }
    qsizetype nameCount() const { return qsizetype(m_folders) + m_files; }

    // Null-terminated, as system calls take a name.
    const char *folderBytes(int index) const { return m_block.get() + starts()[index]; }
    const char *fileBytes(int index) const { return m_block.get() + starts()[m_folders + index]; }
    QString folderName(int index) const;
    QString fileName(int index) const;
    std::vector<QString> folderNames() const;
    // The index of the subfolder of that name in list order, or -1.
    int indexOfFolder(const QString &name) const;

    bool operator==(const FolderListing &other) const;

private:
    friend class ListingBuilder;
    struct Free
    {
        void operator()(char *block) const { std::free(block); }
    };
    static size_t startsOffset(size_t nameBytes) { return (nameBytes + alignof(std::uint32_t) - 1) & ~(alignof(std::uint32_t) - 1); }
    const std::uint32_t *starts() const { return reinterpret_cast<const std::uint32_t *>(m_block.get() + startsOffset(m_nameBytes)); }

    // The names, then where each subfolder's name begins, then each file's.
    std::unique_ptr<char[], Free> m_block;
    size_t m_nameBytes = 0;
    int m_folders = 0;
    int m_files = 0;
};

// Collects the names of one read.
class ListingBuilder
{
public:
    ListingBuilder() = default;
    ~ListingBuilder() { std::free(m_names); }
    ListingBuilder(const ListingBuilder &) = delete;
    ListingBuilder &operator=(const ListingBuilder &) = delete;

    void addFolder(QByteArrayView name) { add(name, m_folderStarts); }
    void addFile(QByteArrayView name) { add(name, m_fileStarts); }
    qsizetype nameCount() const { return qsizetype(m_folderStarts.size() + m_fileStarts.size()); }
    // Sorts the subfolders as the lists do.
    FolderListing finish();

private:
    void add(QByteArrayView name, std::vector<std::uint32_t> &starts);
    void reserve(size_t bytes);

    char *m_names = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
    std::vector<std::uint32_t> m_folderStarts;
    std::vector<std::uint32_t> m_fileStarts;
};

} // namespace filesystem
