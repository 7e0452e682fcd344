#include "search/DirListChange.h"

#include "platform/DirList.h"
#include "platform/Failure.h"
#include "platform/FileList.h"

void dirListChanged(const platform::DirList &dirList, platform::FileList &filList)
{
    try {
        filList.setPath(dirList.Path());
    } catch (const platform::Failure &) {
        // The file list already shows the folder, empty.
    }
}
