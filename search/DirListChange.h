#pragma once

namespace browser {
class DirList;
class FileList;
} // namespace browser

// The directory list's Change handler: the file list follows the directory
// list's folder, showing the entries the directory list has just read of it.
// One check of the folder on disk per move instead of two: a walk moves the
// lists into and out of every folder.
// As the directory list has read the folder, the file list cannot fail here.
void dirListChanged(const browser::DirList &dirList, browser::FileList &filList);
