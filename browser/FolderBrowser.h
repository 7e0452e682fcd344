#pragma once

#include <QObject>

namespace browser {

class SearchLock;
class DriveList;
class DirList;
class FileList;
class PatternText;
class ListBox;

// The main window's browser state: the four lists, the pattern box's text
// and the lock a running search holds. Each model carries its control's
// name, so it is found as the control is. The folder shown follows
// changes on disk while no search runs.
class FolderBrowser : public QObject
{
    Q_OBJECT

public:
    explicit FolderBrowser(QObject *parent = nullptr);

    SearchLock &lock;
    DriveList &drvList;
    DirList &dirList;
    FileList &filList;
    PatternText &txtSearchSpec;
    ListBox &lstFoundFiles;
};

} // namespace browser
