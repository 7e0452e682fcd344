#pragma once

#include <cstdint>

class TreeWriter;

// A collection of `folderCount` folders and `fileCount` files, about 1% of
// the visible files matching "*.m3u", with hidden files and folders (some
// with matches inside), folders named like playlists and a few links.
void writeCollectionTree(TreeWriter &writer, int rootFd, std::uint32_t folderCount,
                         std::uint64_t fileCount, std::uint64_t seed);

// One folder holding `folderCount` empty folders.
void writeFlatTree(TreeWriter &writer, int rootFd, std::uint32_t folderCount, std::uint64_t seed);

// One folder holding `fileCount` files, exactly `matchingCount` of them matching.
void writeWideTree(TreeWriter &writer, int rootFd, std::uint32_t fileCount,
                   std::uint32_t matchingCount, std::uint64_t seed);
