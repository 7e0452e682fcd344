#include "search/DirListChange.h"

#include "platform/DirList.h"
#include "platform/FileList.h"

void dirListChanged(const platform::DirList &dirList, platform::FileList &filList)
{
    filList.setPath(dirList.Path(), dirList.listing());
}
