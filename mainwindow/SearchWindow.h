#pragma once

#include "opener/FileOpener.h"

#include <QMainWindow>
#include <QMargins>
#include <QTimer>
#include <memory>

class QLabel;
class QPushButton;
class QFrame;
class QAction;
class QMenu;
class Class1;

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
// buttons below, shown or hidden by the window's height.
class SearchWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int collapsedExtraTwips = 650;
    static constexpr int expandedHeightTwips = 10500;

    explicit SearchWindow(QWidget *parent = nullptr);
    ~SearchWindow() override;

    // Shows the window, running the start-up sequence first on the first call.
    void Show();
    // Also while Search waits for a folder being opened.
    bool searchRunning() const;
    // What Esc does: a running search stops at its next yield, keeping what
    // it found; before the window has loaded, its start-up search is kept
    // from starting; a folder being opened is given up; otherwise nothing.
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
    void setTabOrder();
    void wireHandlers();
    void applyLook();
    int pixels(int twips) const;
    void placeWindow();
    void setHeightTwips(int twips);
    void keepOnScreen();
    void checkFrame();
    int collapsedHeightTwips() const;

    // Handlers of the height rule.
    void mnuPathClick();
    void command1Click();

    // The folder browser.
    void drvListChange();
    void dirListChange();
    void dirListCommit();
    void txtSearchSpecChange();
    void txtSearchSpecGotFocus();
    void openHighlightedFolder();
    void showOpening();
    void flushViews();

    // The search command.
    void cmdSearchClick();
    bool applyNavigateFirst();
    bool highlightedElsewhere() const;
    bool waitForOpening();
    void runSearchSequence(Class1 &search, const QString &pattern);

    // Start-up.
    void Load();
    bool moveBrowserTo(const QString &folder);
    void promptForFolder(const QString &problem);

    // Remembered values and the ways out.
    void SaveRecent();
    void cmdExitClick();

    // Opening files.
    void lstFoundFilesDblClick();
    void munInstrClick();

    // The browser's state, which the controls below show, and its parts
    // under their controls' names.
    browser::FolderBrowser &m_browser;
    browser::DriveList *const drvList;
    browser::DirList *const dirList;
    browser::FileList *const filList;
    browser::PatternText *const txtSearchSpec;
    browser::ListBox *const lstFoundFiles;
    // Keys beside the ones the controls bring.
    void createKeyboardCommands();
    void copyHighlightedResult();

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

    QString savedPath;
    QString savedSpec;
    std::unique_ptr<FileOpener> foundOpener;
    std::unique_ptr<FileOpener> helpOpener;

    static constexpr int maxFramePolls = 40;
    QTimer m_frameWatch;
    int m_framePolls = 0;
    QMargins m_appliedFrame;
    int m_heightTwips = 0;
    bool m_loaded = false;
    bool m_stopRequested = false;
    bool m_waitingForOpening = false;
    bool m_closing = false;
    bool m_saveFailureShown = false;
};
