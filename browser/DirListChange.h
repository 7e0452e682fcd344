#pragma once

namespace browser {
class DirList;
class FileList;
} // namespace browser

// The directory list's Change handler, which the walk relies on: the file
// list follows the directory list's folder, showing the entries the
// directory list holds of it, so no folder is read twice for a move and
// the file list cannot fail here.
void dirListChanged(const browser::DirList &dirList, browser::FileList &filList);
