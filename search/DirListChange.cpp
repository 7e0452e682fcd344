/*
 * Passes the directory list's path and its already read listing to the file list.
 */
#include "search/DirListChange.h"

#include "widgets/DirList.h"
#include "widgets/FileList.h"

void dirListChanged(const widgets::DirList &dirList, widgets::FileList &filList)
{
    filList.setPath(dirList.Path(), dirList.listing());
}
