/*
 * Builds the browser's models as children of this object, names each, sets up the watch on the
 * folder shown, and gives the file list the directory list's current folder.
 */
#include "browser/FolderBrowser.h"

#include "browser/DirList.h"
#include "browser/DriveList.h"
#include "browser/FileList.h"
#include "browser/ListBox.h"
#include "browser/PatternText.h"
#include "browser/SearchLock.h"
#include "browser/ShownFolderWatch.h"

namespace browser {

namespace {

template<typename Model>
Model &named(Model *model, const char *name)
{
    model->setObjectName(QLatin1String(name));
    return *model;
}

} // namespace

FolderBrowser::FolderBrowser(QObject *parent)
    : QObject(parent)
    , lock(named(new SearchLock(this), "searchLock"))
    , drvList(named(new DriveList(lock, this), "drvList"))
    , dirList(named(new DirList(lock, this), "dirList"))
    , filList(named(new FileList(this), "filList"))
    , txtSearchSpec(named(new PatternText(lock, this), "txtSearchSpec"))
    , lstFoundFiles(named(new ListBox(this), "lstFoundFiles"))
{
    setObjectName(QStringLiteral("browser"));
    new ShownFolderWatch(dirList, lock, this);
    // The directory list may not have read a folder yet, so its path can still be empty here.
    filList.setPath(dirList.Path(), dirList.listing());
}

} // namespace browser
