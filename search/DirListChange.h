#pragma once

namespace platform {
class DirList;
class FileList;
} // namespace platform

// The directory list's Change handler: the file list follows the directory
// list's folder. A folder the file list cannot read shows no files rather
// than ending the program; the two lists still name the same folder.
void dirListChanged(const platform::DirList &dirList, platform::FileList &filList);
