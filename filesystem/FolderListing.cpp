#include "filesystem/FolderListing.h"

#include "filesystem/Failure.h"
#include "filesystem/FileNames.h"
#include "filesystem/ListOrder.h"

#include <algorithm>
#include <cstring>
#include <limits>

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
    int low = 0;
    int high = folderCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (listsBefore(folderName(middle), name))
            low = middle + 1;
        else
            high = middle;
    }
    return low < folderCount() && folderName(low) == name ? low : -1;
}

bool FolderListing::operator==(const FolderListing &other) const
{
    return m_folders == other.m_folders && m_files == other.m_files && m_nameBytes == other.m_nameBytes
        && (blockSize() == 0 || std::memcmp(m_block.get(), other.m_block.get(), blockSize()) == 0);
}

void ListingBuilder::add(QByteArrayView name, std::vector<std::uint32_t> &starts)
{
    // Offsets are 32 bits: a folder whose names pass 4 GiB (one that never
    // ends its listing) is as unreadable as one that fails.
    if (m_names.size() + size_t(name.size()) + 1 > std::numeric_limits<std::uint32_t>::max())
        throw Failure(OutOfMemory);
    starts.push_back(std::uint32_t(m_names.size()));
    m_names.insert(m_names.end(), name.begin(), name.end());
    m_names.push_back('\0');
}

FolderListing ListingBuilder::finish()
{
    sortForLists(m_names.data(), m_folderStarts);
    FolderListing listing;
    listing.m_folders = int(m_folderStarts.size());
    listing.m_files = int(m_fileStarts.size());
    listing.m_nameBytes = m_names.size();
    const size_t starts = m_folderStarts.size() + m_fileStarts.size();
    if (starts == 0)
        return listing; // an empty folder needs no block
    listing.m_block = std::make_unique_for_overwrite<std::uint32_t[]>(starts + (m_names.size() + 3) / 4);
    std::copy(m_folderStarts.begin(), m_folderStarts.end(), listing.m_block.get());
    std::copy(m_fileStarts.begin(), m_fileStarts.end(), listing.m_block.get() + m_folderStarts.size());
    std::memcpy(listing.m_block.get() + starts, m_names.data(), m_names.size());
    return listing;
}

} // namespace filesystem
