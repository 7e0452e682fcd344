#pragma once

#include <cstdint>
#include <string>

// A file descriptor that closes itself.
class FolderFd
{
public:
    explicit FolderFd(int fd = -1) : m_fd(fd) {}
    FolderFd(FolderFd &&other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FolderFd &operator=(FolderFd &&other) noexcept;
    FolderFd(const FolderFd &) = delete;
    FolderFd &operator=(const FolderFd &) = delete;
    ~FolderFd();
    int get() const { return m_fd; }

private:
    int m_fd;
};

struct TreeCounts
{
    std::uint64_t folders = 0;  // real directories below the root
    std::uint64_t files = 0;    // regular files
    std::uint64_t links = 0;    // symbolic links, whatever they point at
    std::uint64_t others = 0;   // named pipes
    std::uint64_t hidden = 0;   // entries whose own name begins with "."
    std::uint64_t matching = 0; // entries a correct finder reports
};

// Creates entries relative to open folders (the *at calls), so a million
// files cost a million open/close pairs and no path walks. Every failure
// throws std::runtime_error naming the entry.
class TreeWriter
{
public:
    // Opens an existing folder as the root of the tree.
    static FolderFd openRoot(const std::string &path);

    // `name` may be a relative path below `dirFd` whose folders exist.
    FolderFd folder(int dirFd, const char *name);
    void file(int dirFd, const char *name, bool reported);
    void link(int dirFd, const char *name, const char *target, bool reported);
    void pipe(int dirFd, const char *name);

    const TreeCounts &counts() const { return m_counts; }

private:
    void noteName(const char *name);
    TreeCounts m_counts;
};

std::string formatCounts(const TreeCounts &counts);
