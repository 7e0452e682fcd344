/*
 * Writes the two single-folder trees straight into the root. No shape planning is done. The random
 * generator is seeded per tree, so the same arguments always give the same entries.
 */
#include "EntryNames.h"
#include "ExactPicker.h"
#include "GeneratedTrees.h"
#include "TreeWriter.h"

void writeFlatTree(TreeWriter &writer, int rootFd, std::uint32_t folderCount, std::uint64_t seed)
{
    TreeRandom random(seed);
    char name[names::bufferSize];
    for (std::uint32_t i = 0; i < folderCount; ++i) {
        names::folder(name, 2, i, random);
        writer.folder(rootFd, name);
    }
}

void writeWideTree(TreeWriter &writer, int rootFd, std::uint32_t fileCount,
                   std::uint32_t matchingCount, std::uint64_t seed)
{
    TreeRandom random(seed);
    // Sees every file once, so exactly matchingCount files get matching names and are reported.
    ExactPicker matches(fileCount, matchingCount);
    char name[names::bufferSize];
    for (std::uint32_t i = 0; i < fileCount; ++i) {
        const bool matching = matches.next(random);
        if (matching)
            names::matchingFile(name, i, random);
        else
            names::otherFile(name, i, random);
        writer.file(rootFd, name, matching);
    }
}
