#pragma once

#include <cstdint>
#include <vector>

class TreeRandom;

struct PlannedFolder
{
    std::uint32_t firstChild = 0; // children are contiguous in TreeShape::folders
    std::uint32_t childCount = 0;
    std::uint32_t files = 0;       // including the hidden ones
    std::uint32_t hiddenFiles = 0; // the first `hiddenFiles` of `files`
    std::uint8_t depth = 0;
    bool hiddenName = false; // its own name begins with "."
    bool concealed = false;  // hidden itself or below a hidden folder
};

// The layout of a collection: how many folders where, how many files in each.
// Planned before anything is written so the matching files can be spread
// exactly over the visible ones.
struct TreeShape
{
    std::vector<PlannedFolder> folders; // [0] is the root, which already exists
    std::uint64_t visibleFiles = 0;     // neither hidden nor below a hidden folder
};

// `folderCount` folders below the root, up to 8 deep, most of them 3 to 6
// deep, holding `fileCount` files. Fan-out is skewed: many folders with a few
// subfolders, some with none, a few with hundreds.
TreeShape planShape(std::uint32_t folderCount, std::uint64_t fileCount, TreeRandom &random);
