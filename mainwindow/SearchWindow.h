#pragma once

#include "opener/FileOpener.h"

#include <QMainWindow>
#include <memory>

class QLabel;
class QPushButton;
class QFrame;
class QAction;
class QMenu;
class SearchRun;
class WindowHeight;

namespace browser {
class FolderBrowser;
class DriveList;
class DirList;
class FileList;
class PatternText;
class ListBox;
} // namespace browser

namespace widgets {
class DriveListView;
class DirListView;
class FileListView;
class ListBoxView;
class PatternBoxView;
} // namespace widgets

// The main window: the result list above, the folder browser and the
// buttons below, shown or hidden by the window's height. Its handlers
// carry the names of their controls and events; the searches themselves
// are SearchRun's, the heights WindowHeight's.
class SearchWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit SearchWindow(QWidget *parent = nullptr);
    ~SearchWindow() override;

    // Shows the window, running the start-up sequence first on the first call.
    void Show();
    bool searchRunning() const;
    // What Esc does: a running search stops at its next yield, keeping what
    // it found; before the window has loaded, its start-up search is kept
    // from starting; a folder being opened is given up.
    void stopSearch();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Construction and layout.
    void createControls();
    void createMenu();
    void createKeyboardCommands();
    void setTabOrder();
    void wireHandlers();
    void applyLook();

    // Handlers of the height rule.
    void mnuPathClick();
    void command1Click();

    // The folder browser.
    void drvListChange();
    void dirListChange();
    void dirListCommit();
    void txtSearchSpecChange();
    void txtSearchSpecGotFocus();
    void showOpening();
    void flushViews();

    // Start-up.
    void Load();
    void promptForFolder(const QString &problem);

    // Remembered values, the ways out and opening files.
    void SaveRecent();
    void cmdExitClick();
    void lstFoundFilesDblClick();
    void munInstrClick();
    void copyHighlightedResult();

    // The browser's state, which the controls below show, and its parts
    // under their controls' names.
    browser::FolderBrowser &m_browser;
    browser::DriveList *const drvList;
    browser::DirList *const dirList;
    browser::FileList *const filList;
    browser::PatternText *const txtSearchSpec;
    browser::ListBox *const lstFoundFiles;

    QWidget *m_client = nullptr;
    QFrame *Picture2 = nullptr;
    widgets::ListBoxView *lstFoundFilesView = nullptr;
    QFrame *Picture1 = nullptr;
    QLabel *lblCriteria = nullptr;
    widgets::PatternBoxView *txtSearchSpecView = nullptr;
    widgets::DriveListView *drvListView = nullptr;
    widgets::DirListView *dirListView = nullptr;
    widgets::FileListView *filListView = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdExit = nullptr;
    QMenu *mnuSettings = nullptr;
    QAction *muninstr = nullptr;
    QAction *mnuPath = nullptr;

    SearchRun *m_search = nullptr;
    WindowHeight *m_height = nullptr;

    QString savedPath;
    QString savedSpec;
    std::unique_ptr<FileOpener> foundOpener;
    std::unique_ptr<FileOpener> helpOpener;

    bool m_loaded = false;
    bool m_saveFailureShown = false;
};
