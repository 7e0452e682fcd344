/*
 * ListingBuilder appends each name plus a NUL to one realloc'd buffer and records its offset.
 * finish sorts the folder offsets and shrinks the buffer to the names plus an aligned offset
 * table, folders first, then files. It hands the buffer to a FolderListing, which decodes names on
 * demand and finds folders by binary search.
 */
#include "filesystem/FolderListing.h"

#include "filesystem/Failure.h"
#include "filesystem/FileNames.h"
#include "filesystem/ListOrder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace filesystem {

namespace {

QString decoded(const char *name)
{
    return decodeFileName(name, qsizetype(std::strlen(name)));
}

} // namespace

QString FolderListing::folderName(int index) const
{
    return decoded(folderBytes(index));
}

QString FolderListing::fileName(int index) const
{
    return decoded(fileBytes(index));
}

std::vector<QString> FolderListing::folderNames() const
{
    std::vector<QString> names;
    names.reserve(size_t(m_folders));
    for (int i = 0; i < folderCount(); ++i)
        names.push_back(folderName(i));
    return names;
}

int FolderListing::indexOfFolder(const QString &name) const
{
    // This binary search relies on finish having sorted folders by listsBefore; it finds the first
    // name not ordered before `name`.
    int low = 0;
    int high = folderCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (listsBefore(folderName(middle), name))
            low = middle + 1;
        else
            high = middle;
    }
    // Ties are broken by exact name, so an exact match, if present, sits at the lower bound.
    return low < folderCount() && folderName(low) == name ? low : -1;
}

bool FolderListing::operator==(const FolderListing &other) const
{
    if (m_folders != other.m_folders || m_files != other.m_files || m_nameBytes != other.m_nameBytes)
        return false;
    // An empty listing has no block, so memcmp is never reached with null pointers.
    if (nameCount() == 0)
        return true;
    return std::memcmp(m_block.get(), other.m_block.get(), m_nameBytes) == 0
        && std::memcmp(starts(), other.starts(), size_t(nameCount()) * sizeof(std::uint32_t)) == 0;
}

// Grown in place where it can be: for a large folder the system moves the
// pages rather than copies them.
void ListingBuilder::reserve(size_t bytes)
{
    if (bytes <= m_capacity)
        return;
    // Capacity grows by half, with a minimum of 1024 bytes; e.g. 1024 grows to 1536, or straight
    // to the request if that is larger.
    const size_t capacity = std::max<size_t>(bytes, std::max<size_t>(m_capacity + m_capacity / 2, 1024));
    char *grown = static_cast<char *>(std::realloc(m_names, capacity));
    if (!grown)
        throw Failure(OutOfMemory);
    m_names = grown;
    m_capacity = capacity;
}

void ListingBuilder::add(QByteArrayView name, std::vector<std::uint32_t> &starts)
{
    // Offsets are 32 bits: a folder whose names pass 4 GiB (one that never
    // ends its listing) is as unreadable as one that fails.
    const size_t end = m_size + size_t(name.size()) + 1;
    // end counts the terminator: a 10-byte name at offset 100 gives end 111.
    if (end > std::numeric_limits<std::uint32_t>::max())
        throw Failure(OutOfMemory);
    reserve(end);
    starts.push_back(std::uint32_t(m_size));
    std::copy(name.begin(), name.end(), m_names + m_size);
    m_names[end - 1] = '\0';
    m_size = end;
}

FolderListing ListingBuilder::finish()
{
    FolderListing listing;
    // With no names added, m_names is still null and the listing keeps no block.
    if (nameCount() == 0)
        return listing; // an empty folder needs no block
    sortForLists(m_names, m_folderStarts);
    // Rounds the name bytes up to the offset alignment; e.g. with 4-byte alignment, 13 bytes put
    // the table at 16.
    const size_t startsAt = FolderListing::startsOffset(m_size);
    // Exactly what is needed: the names stay where they are.
    char *const block = static_cast<char *>(std::realloc(m_names, startsAt + size_t(nameCount()) * sizeof(std::uint32_t)));
    if (!block)
        throw Failure(OutOfMemory);
    m_names = block;
    auto *const starts = reinterpret_cast<std::uint32_t *>(m_names + startsAt);
    std::copy(m_fileStarts.begin(), m_fileStarts.end(), std::copy(m_folderStarts.begin(), m_folderStarts.end(), starts));
    // Ownership moves to the listing; the builder's now-null pointer keeps its destructor from
    // freeing the block.
    listing.m_block.reset(std::exchange(m_names, nullptr));
    listing.m_nameBytes = m_size;
    listing.m_folders = int(m_folderStarts.size());
    listing.m_files = int(m_fileStarts.size());
    return listing;
}

} // namespace filesystem
