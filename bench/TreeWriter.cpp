/*
 * Creates folders, files, links and pipes relative to an open folder descriptor and counts each
 * kind in m_counts. folder() hands back an owning FolderFd for the new folder, which the caller
 * uses for that folder's children. Any failing call throws through fail().
 */
#include "TreeWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const char *what, const char *name)
{
    // strerror reads errno as the failed call left it.
    throw std::runtime_error(std::string(what) + " " + name + ": " + std::strerror(errno));
}

} // namespace

FolderFd &FolderFd::operator=(FolderFd &&other) noexcept
{
    // The self-assignment guard keeps a descriptor from being closed and then kept.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

FolderFd::~FolderFd()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FolderFd TreeWriter::openRoot(const std::string &path)
{
    // O_DIRECTORY makes this fail unless the path is a folder.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail("cannot open", path.c_str());
    return FolderFd(fd);
}

void TreeWriter::noteName(const char *name)
{
    const char *slash = std::strrchr(name, '/');
    // Only the last component counts, so "links/.hiddenlink.m3u" is hidden but
    // ".hidden/secret.m3u" is not.
    if ((slash ? slash[1] : name[0]) == '.')
        ++m_counts.hidden;
}

FolderFd TreeWriter::folder(int dirFd, const char *name)
{
    if (::mkdirat(dirFd, name, 0755) != 0)
        fail("cannot create folder", name);
    // The new folder is opened so its own entries can be created relative to it.
    const int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail("cannot open folder", name);
    ++m_counts.folders;
    noteName(name);
    return FolderFd(fd);
}

void TreeWriter::file(int dirFd, const char *name, bool reported)
{
    // O_EXCL makes a second entry with the same name throw. The file is left empty and closed at
    // once.
    const int fd = ::openat(dirFd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        fail("cannot create file", name);
    ::close(fd);
    ++m_counts.files;
    m_counts.matching += reported;
    noteName(name);
}

void TreeWriter::link(int dirFd, const char *name, const char *target, bool reported)
{
    // The target is stored as given and not checked, so links may dangle or loop.
    if (::symlinkat(target, dirFd, name) != 0)
        fail("cannot create link", name);
    ++m_counts.links;
    m_counts.matching += reported;
    noteName(name);
}

void TreeWriter::pipe(int dirFd, const char *name)
{
    // The pipe is created but never opened, since opening it would block.
    if (::mkfifoat(dirFd, name, 0644) != 0)
        fail("cannot create pipe", name);
    ++m_counts.others;
    noteName(name);
}

std::string formatCounts(const TreeCounts &c)
{
    return "folders=" + std::to_string(c.folders) + " files=" + std::to_string(c.files)
        + " links=" + std::to_string(c.links) + " others=" + std::to_string(c.others)
        + " hidden=" + std::to_string(c.hidden) + " matching=" + std::to_string(c.matching);
}
