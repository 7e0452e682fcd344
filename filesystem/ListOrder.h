#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace filesystem {

// Sort order shared by the lists: by name without regard to case, ties
// broken by the exact name.
bool listsBefore(const QString &a, const QString &b);

// Sorts names in that order. Each name's case is folded once, not at every
// comparison: a folder of 20,000 subfolders otherwise spends tens of
// milliseconds in one sort, and the window cannot answer meanwhile.
void sortForLists(std::vector<QString> &names);

// The same order for names held as bytes: `starts` are the offsets of
// null-terminated names in `block`.
void sortForLists(const char *block, std::vector<std::uint32_t> &starts);

} // namespace filesystem
