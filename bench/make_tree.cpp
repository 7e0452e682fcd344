// quorvel_make_tree <kind> <folder>: writes one of the benchmark's folder
// trees, the same every time, into a new or empty folder, and prints what it
// made as one line of key=value counts.

#include "GeneratedTrees.h"
#include "TinyTree.h"
#include "TreeWriter.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

namespace {

// Each kind is a fixed size and seed, and "tiny" is the hand-written tree.
constexpr const char *usage =
    "usage: quorvel_make_tree <kind> <folder>\n"
    "  kind: nested  20,000 folders, 200,000 files, 1% of the visible ones matching *.m3u\n"
    "        flat    20,000 empty folders in one folder\n"
    "        wide    50,000 files in one folder, 500 matching\n"
    "        big     100,000 folders, 1,000,000 files, 1% matching\n"
    "        tiny    a few dozen entries with every trap (hidden, links, case)\n"
    "  folder: created if missing; must be empty\n";

bool knownKind(std::string_view kind)
{
    // Checked before the folder is touched, so a bad kind creates nothing.
    return kind == "nested" || kind == "flat" || kind == "wide" || kind == "big" || kind == "tiny";
}

void write(std::string_view kind, TreeWriter &writer, int rootFd)
{
    // Fixed seeds make every kind the same tree on every run. The last branch is "tiny", because
    // main has already refused any other kind.
    if (kind == "nested")
        writeCollectionTree(writer, rootFd, 20'000, 200'000, 0x6e65737465640001);
    else if (kind == "big")
        writeCollectionTree(writer, rootFd, 100'000, 1'000'000, 0x6269670000000001);
    else if (kind == "flat")
        writeFlatTree(writer, rootFd, 20'000, 0x666c617400000001);
    else if (kind == "wide")
        writeWideTree(writer, rootFd, 50'000, 500, 0x7769646500000001);
    else
        writeTinyTree(writer, rootFd);
}

// A tree written over other files would break the counts and the checks.
bool prepareFolder(const std::filesystem::path &folder)
{
    namespace fs = std::filesystem;
    // create_directories also makes missing parents. Its failures throw and reach main's catch.
    if (!fs::exists(folder)) {
        fs::create_directories(folder);
        return true;
    }
    if (!fs::is_directory(folder)) {
        std::fprintf(stderr, "quorvel_make_tree: %s is not a folder\n", folder.c_str());
        return false;
    }
    if (!fs::is_empty(folder)) {
        std::fprintf(stderr, "quorvel_make_tree: %s is not empty\n", folder.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Exit code 2 means bad arguments, 1 a failure while writing, 0 success.
    if (argc != 3 || !knownKind(argv[1])) {
        std::fputs(usage, stderr);
        return 2;
    }
    try {
        if (!prepareFolder(argv[2]))
            return 1;
        TreeWriter writer;
        // The root descriptor stays open until main returns, so the whole tree is written relative
        // to it.
        const FolderFd root = TreeWriter::openRoot(argv[2]);
        write(argv[1], writer, root.get());
        // Printed only once the whole tree exists, so the line gives the final counts.
        std::printf("%s\n", formatCounts(writer.counts()).c_str());
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quorvel_make_tree: %s\n", e.what());
        return 1;
    }
}
