/*
 * Writes a generated collection tree. planShape first fixes each folder's place and file count
 * from the seed. CollectionWriter then walks that plan depth-first from the root, writing a
 * folder's files, then its links, then each subfolder in turn through one TreeWriter. One random
 * generator serves both planning and writing, so a seed always gives the same tree.
 */
#include "EntryNames.h"
#include "ExactPicker.h"
#include "GeneratedTrees.h"
#include "TreeShape.h"
#include "TreeWriter.h"

#include <cstdio>
#include <cstring>

namespace {

class CollectionWriter
{
public:
    CollectionWriter(TreeWriter &writer, const TreeShape &shape, TreeRandom &random)
        : m_writer(writer), m_shape(shape), m_random(random),
          m_matches(shape.visibleFiles, (shape.visibleFiles + 50) / 100)
    {
    }

    void write(std::uint32_t index, int fd)
    {
        const PlannedFolder &folder = m_shape.folders[index];
        char name[names::bufferSize];
        char lastFile[names::bufferSize] = "";
        for (std::uint32_t i = 0; i < folder.files; ++i) {
            bool matchingName = false;
            // The hidden files take the first indices, so the last file is visible whenever the
            // folder has any visible file.
            if (i < folder.hiddenFiles) {
                names::hiddenFile(name, i, m_random);
            } else {
                // Below a hidden folder matches are rarer, and never counted.
                matchingName = folder.concealed ? m_random.chance(0.05) : m_matches.next(m_random);
                if (matchingName)
                    names::matchingFile(name, i, m_random);
                else
                    names::otherFile(name, i, m_random);
            }
            // A matching name below a hidden folder is written but not reported.
            m_writer.file(fd, name, matchingName && !folder.concealed);
            // Keeps the last name as the target of a file link in writeLinks.
            std::memcpy(lastFile, name, sizeof name);
        }
        if (!folder.concealed)
            writeLinks(folder, fd, lastFile);
        for (std::uint32_t c = 0; c < folder.childCount; ++c) {
            const std::uint32_t childIndex = folder.firstChild + c;
            const PlannedFolder &child = m_shape.folders[childIndex];
            char *text = name;
            // The dot goes in front and the folder name is written after it; the ".m3u" suffix is
            // only given to visible names.
            if (child.hiddenName)
                *text++ = '.';
            names::folder(text, child.depth, c, m_random);
            if (!child.hiddenName && m_random.chance(0.002))
                std::strncat(name, ".m3u", names::bufferSize - std::strlen(name) - 1);
            // childFd closes when this iteration ends, after the recursion returns, so open
            // descriptors grow only with depth.
            const FolderFd childFd = m_writer.folder(fd, name);
            write(childIndex, childFd.get());
        }
    }

private:
    // Links to folders, some of them loops, which a walk must not follow; and
    // links to files beside them, which count as the files they point at.
    void writeLinks(const PlannedFolder &folder, int fd, const char *someFile)
    {
        // These targets point back at the folder or its ancestors, and none of them is reported.
        if (folder.depth >= 2 && m_random.chance(0.002)) {
            static const char *const targets[] = {".", "..", "../..", "../../.."};
            const char *target = targets[m_random.below(std::size(targets))];
            m_writer.link(fd, m_random.chance(0.5) ? "Shortcut.m3u" : "Shortcut", target, false);
        }
        // A visible file exists here, so someFile names one, and a link whose own name is
        // "Linked.M3U" is reported.
        if (folder.files > folder.hiddenFiles && m_random.chance(0.002)) {
            const bool matchingName = m_random.chance(0.5);
            m_writer.link(fd, matchingName ? "Linked.M3U" : "Linked", someFile, matchingName);
        }
    }

    TreeWriter &m_writer;
    const TreeShape &m_shape;
    TreeRandom &m_random;
    ExactPicker m_matches;
};

} // namespace

void writeCollectionTree(TreeWriter &writer, int rootFd, std::uint32_t folderCount,
                         std::uint64_t fileCount, std::uint64_t seed)
{
    TreeRandom random(seed);
    const TreeShape shape = planShape(folderCount, fileCount, random);
    CollectionWriter(writer, shape, random).write(0, rootFd);
}
