#pragma once

#include "mainwindow/SearchWindow.h"
#include "opener/FileOpener.h"
#include "widgets/DirList.h"
#include "widgets/DriveList.h"
#include "filesystem/Failure.h"
#include "widgets/FileList.h"
#include "filesystem/FolderListing.h"
#include "widgets/ListBox.h"
#include "process/Process.h"
#include "filesystem/Volumes.h"
#include "settings/RememberedStore.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

struct Message
{
    QString text;
    QString title;
};

struct Save
{
    QString path;
    QString spec;
};

// Records what the main window hands to the desktop: messages, program
// ends, remembered values written, files opened, yields of a walk.
struct DesktopRecorder
{
    QList<Message> messages;
    QList<int> endCodes;
    QList<Save> saves;
    QStringList opened;
    int openersCreated = 0;
    int openersReleased = 0;
    int savesWhenOpenerCreated = -1;
    int yields = 0;
    std::function<void(int yield)> atYield;

    DesktopRecorder()
    {
        process::setMessageHandlerForTesting([this](const QString &text, const QString &title) { messages.append({text, title}); });
        process::setEndProgramHandlerForTesting([this](int code) { endCodes.append(code); });
        process::setYieldObserver([this] {
            ++yields;
            if (atYield)
                atYield(yields);
        });
        settings::setWriteObserverForTesting([this](const QString &path, const QString &spec) { saves.append({path, spec}); });
        setFileOpenerFactoryForTesting([this]() -> std::unique_ptr<FileOpener> {
            if (savesWhenOpenerCreated < 0)
                savesWhenOpenerCreated = int(saves.size());
            ++openersCreated;
            return std::make_unique<Recording>(*this);
        });
    }
    ~DesktopRecorder()
    {
        process::setMessageHandlerForTesting({});
        process::setEndProgramHandlerForTesting({});
        process::setYieldObserver({});
        settings::setWriteObserverForTesting({});
        setFileOpenerFactoryForTesting({});
        filesystem::ListingCache::instance().setAccessHookForTesting({});
        filesystem::setFolderFaultForTesting({});
    }

private:
    struct Recording : FileOpener
    {
        explicit Recording(DesktopRecorder &r) : recorder(r) {}
        ~Recording() override { ++recorder.openersReleased; }
        void OpenPath(QString &path) override { recorder.opened.append(path); }
        DesktopRecorder &recorder;
    };
};

// The main window's controls, found by name as a screen reader or test
// finds them.
struct WindowControls
{
    explicit WindowControls(SearchWindow &w)
        : window(w)
        , cmdSearch(find<QPushButton>("cmdSearch"))
        , cmdExit(find<QPushButton>("cmdExit"))
        , Command1(find<QPushButton>("Command1"))
        , txtSearchSpec(find<QLineEdit>("txtSearchSpec"))
        , lblCriteria(find<QLabel>("lblCriteria"))
        , drvList(find<widgets::DriveList>("drvList"))
        , dirList(find<widgets::DirList>("dirList"))
        , filList(find<widgets::FileList>("filList"))
        , lstFoundFiles(find<widgets::ListBox>("lstFoundFiles"))
        , Picture1(find<QWidget>("Picture1"))
        , Picture2(find<QWidget>("Picture2"))
        , mnuPath(w.findChild<QAction *>("mnuPath"))
        , muninstr(w.findChild<QAction *>("muninstr"))
    {
    }

    template<typename T>
    T *find(const char *name) const
    {
        T *control = window.findChild<T *>(QLatin1String(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }

    QStringList results() const
    {
        QStringList all;
        for (int i = 0; i < lstFoundFiles->ListCount(); ++i)
            all << lstFoundFiles->List(i);
        return all;
    }

    SearchWindow &window;
    QPushButton *cmdSearch;
    QPushButton *cmdExit;
    QPushButton *Command1;
    QLineEdit *txtSearchSpec;
    QLabel *lblCriteria;
    widgets::DriveList *drvList;
    widgets::DirList *dirList;
    widgets::FileList *filList;
    widgets::ListBox *lstFoundFiles;
    QWidget *Picture1;
    QWidget *Picture2;
    QAction *mnuPath;
    QAction *muninstr;
};

inline int twipsToPixels(const QWidget &w, int twips)
{
    return qRound(twips * w.screen()->logicalDotsPerInch() / 1440.0);
}

inline QPoint centreOfRow(const QListView &view, int row)
{
    return view.visualRect(view.model()->index(row, 0)).center();
}

inline void settle()
{
    QTest::qWait(2 * widgets::CoalescedUpdate::intervalMs);
}
