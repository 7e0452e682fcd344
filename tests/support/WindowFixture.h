/*
 * Fixtures for tests that drive the whole main window. DesktopRecorder installs test handlers for
 * message boxes, program end, walk yields, remembered-value writes and file opening, and its
 * destructor clears each of them and the folder fault, so one recorder should outlive the window
 * it observes. WindowControls looks up each named control and model of a built SearchWindow and
 * aborts the test run when a required one is absent. The point helpers give where to click in the
 * list views.
 */
#pragma once

#include "mainwindow/SearchWindow.h"
#include "opener/FileOpener.h"
#include "browser/DirList.h"
#include "browser/DriveList.h"
#include "browser/FileList.h"
#include "browser/ListBox.h"
#include "filesystem/Failure.h"
#include "filesystem/OpenFolder.h"
#include "filesystem/Volumes.h"
#include "process/Process.h"
#include "support/Opening.h"
#include "settings/RememberedStore.h"
#include "widgets/DirListView.h"
#include "widgets/DriveListView.h"
#include "widgets/FileListView.h"
#include "widgets/ListBoxView.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

// One message box shown: its body text and its caption.
struct Message
{
    QString text;
    QString title;
};

// One remembered-value write as the write observer reports it: the folder path and the search
// spec.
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
    // The number of writes recorded when the first opener was made, or -1 until then. A test can
    // compare it with saves.size() to see whether the settings were written before any file was
    // opened.
    int savesWhenOpenerCreated = -1;
    // Counts yields. atYield is given the count after it is raised, so its first call receives 1.
    int yields = 0;
    std::function<void(int yield)> atYield;

    DesktopRecorder()
    {
        process::setMessageHandlerForTesting([this](const QString &text, const QString &title) { messages.append({text, title}); });
        process::setEndProgramHandlerForTesting([this](int code) { endCodes.append(code); });
        process::setYieldObserverForTesting([this] {
            ++yields;
            if (atYield)
                atYield(yields);
        });
        settings::setWriteObserverForTesting([this](const QString &path, const QString &spec) { saves.append({path, spec}); });
        // Each opener made is a Recording bound to this recorder by reference, so the recorder
        // must outlive every opener the window creates.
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
        process::setYieldObserverForTesting({});
        settings::setWriteObserverForTesting({});
        setFileOpenerFactoryForTesting({});
        filesystem::setFolderFaultForTesting({});
    }

private:
    struct Recording : FileOpener
    {
        explicit Recording(DesktopRecorder &r) : recorder(r) {}
        // Counted so that tests can match releases against openersCreated.
        ~Recording() override { ++recorder.openersReleased; }
        void OpenPath(const QString &path) override { recorder.opened.append(path); }
        DesktopRecorder &recorder;
    };
};

// The main window's controls, found by name as a screen reader or test
// finds them, and the browser's models under the same names.
struct WindowControls
{
    explicit WindowControls(SearchWindow &w)
        : window(w)
        , cmdSearch(find<QPushButton>("cmdSearch"))
        , cmdExit(find<QPushButton>("cmdExit"))
        , Command1(find<QPushButton>("Command1"))
        , txtSearchSpec(find<QLineEdit>("txtSearchSpec"))
        , lblCriteria(find<QLabel>("lblCriteria"))
        , drvList(find<browser::DriveList>("drvList"))
        , dirList(find<browser::DirList>("dirList"))
        , filList(find<browser::FileList>("filList"))
        , lstFoundFiles(find<browser::ListBox>("lstFoundFiles"))
        , drvListView(find<widgets::DriveListView>("drvList"))
        , dirListView(find<widgets::DirListView>("dirList"))
        , filListView(find<widgets::FileListView>("filList"))
        , lstFoundFilesView(find<widgets::ListBoxView>("lstFoundFiles"))
        , Picture1(find<QWidget>("Picture1"))
        , Picture2(find<QWidget>("Picture2"))
        , mnuPath(w.findChild<QAction *>("mnuPath"))
        , muninstr(w.findChild<QAction *>("muninstr"))
    {
    }

    template<typename T>
    T *find(const char *name) const
    {
        // findChild searches all descendants by object name. Models and views share names such as
        // "dirList", so the type T decides which of the two is returned.
        T *control = window.findChild<T *>(QLatin1String(name));
        // qFatal ends the whole test process, not just the current test function.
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
    browser::DriveList *drvList;
    browser::DirList *dirList;
    browser::FileList *filList;
    browser::ListBox *lstFoundFiles;
    widgets::DriveListView *drvListView;
    widgets::DirListView *dirListView;
    widgets::FileListView *filListView;
    widgets::ListBoxView *lstFoundFilesView;
    QWidget *Picture1;
    QWidget *Picture2;
    QAction *mnuPath;
    QAction *muninstr;
};

using widgets::twipsToPixels;

// Where a row shows, once the view has caught up with its model.
inline QPoint centreOfRow(widgets::CoalescedListView &view, int row)
{
    // Applies the model changes the view holds back, so visualRect reflects the current rows and
    // not a stale layout.
    view.flushPending();
    return view.visualRect(view.model()->index(row, 0)).center();
}

// A point in a list's empty part, below a few entries.
inline QPoint belowTheEntries(const QListView &view)
{
    // Horizontally centred and two pixels above the bottom of the viewport. This is only empty
    // while the entries do not reach that far down.
    return {view.viewport()->width() / 2, view.viewport()->height() - 2};
}
