/*
 * Hands the file list the directory list's folder and the entries it holds.
 */
#include "browser/DirListChange.h"

#include "browser/DirList.h"
#include "browser/FileList.h"

void dirListChanged(const browser::DirList &dirList, browser::FileList &filList)
{
    filList.setPath(dirList.Path(), dirList.listing());
}
