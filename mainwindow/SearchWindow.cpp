#include "mainwindow/SearchWindow.h"

#include "browser/DirList.h"
#include "browser/DriveList.h"
#include "browser/FolderBrowser.h"
#include "browser/PatternText.h"
#include "browser/SearchLock.h"
#include "mainwindow/WindowPlacement.h"
#include "process/Process.h"
#include "widgets/DirListView.h"
#include "widgets/DriveListView.h"
#include "widgets/FileListView.h"
#include "widgets/ListBoxView.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PatternBoxView.h"
#include "widgets/Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

constexpr int clientWidthTwips = 7800;
constexpr int clientHeightTwips = 9840;
constexpr int clientLeftTwips = 4770;
constexpr int clientTopTwips = 915;

struct TwipsRect
{
    int left, top, width, height;
};

constexpr TwipsRect picture2Twips{0, 0, 7935, 6735};
constexpr TwipsRect picture1Twips{0, 6840, 6375, 2895};

} // namespace

SearchWindow::SearchWindow(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint)
    , m_browser(*new browser::FolderBrowser(this))
    , drvList(&m_browser.drvList)
    , dirList(&m_browser.dirList)
    , filList(&m_browser.filList)
    , txtSearchSpec(&m_browser.txtSearchSpec)
    , lstFoundFiles(&m_browser.lstFoundFiles)
{
    widgets::installMessageBoxes();
    setObjectName(QStringLiteral("SearchWindow"));
    setWindowTitle(process::applicationTitle);
    createControls();
    createMenu();
    setTabOrder();
    applyLook();
    wireHandlers();
    placeWindow();
    setHeightTwips(collapsedHeightTwips());
    m_frameWatch.setInterval(50);
    connect(&m_frameWatch, &QTimer::timeout, this, [this] { checkFrame(); });
}

SearchWindow::~SearchWindow() = default;

bool SearchWindow::searchRunning() const
{
    return m_browser.lock.held() || m_waitingForOpening;
}

void SearchWindow::stopSearch()
{
    if (searchRunning() || !m_loaded)
        m_stopRequested = true;
    if (!searchRunning())
        dirList->giveUpOpening();
}

int SearchWindow::pixels(int twips) const
{
    return widgets::twipsToPixels(twips, screen() ? screen()->logicalDotsPerInch() : 96.0);
}

void SearchWindow::createControls()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);

    auto place = [this](QWidget *control, const char *name, TwipsRect r) {
        control->setObjectName(QLatin1String(name));
        control->setGeometry(pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height));
    };

    Picture2 = new QFrame(m_client);
    place(Picture2, "Picture2", picture2Twips);
    lstFoundFilesView = new widgets::ListBoxView(*lstFoundFiles, Picture2);
    place(lstFoundFilesView, "lstFoundFiles", {120, 120, 7575, 6300});
    lstFoundFilesView->setAccessibleName(tr("Found files"));

    Picture1 = new QFrame(m_client);
    place(Picture1, "Picture1", picture1Twips);
    lblCriteria = new QLabel(tr("Search &Criteria:"), Picture1);
    place(lblCriteria, "lblCriteria", {600, 120, 1335, 255});
    txtSearchSpecView = new widgets::PatternBoxView(*txtSearchSpec, Picture1);
    place(txtSearchSpecView, "txtSearchSpec", {2040, 120, 4215, 285});
    txtSearchSpecView->setAccessibleName(tr("Search criteria"));
    lblCriteria->setBuddy(txtSearchSpecView);
    drvListView = new widgets::DriveListView(*drvList, Picture1);
    place(drvListView, "drvList", {2040, 480, 4215, 315});
    drvListView->setAccessibleName(tr("Drives"));
    // Screen readers on Linux read a combo box's current text as its name;
    // the description is what tells them which list it is.
    drvListView->setAccessibleDescription(tr("Drive list"));
    dirListView = new widgets::DirListView(*dirList, Picture1);
    place(dirListView, "dirList", {2040, 960, 4215, 1665});
    dirListView->setAccessibleName(tr("Folders"));
    filListView = new widgets::FileListView(*filList, Picture1);
    place(filListView, "filList", {120, 480, 1815, 2040});
    filListView->setAccessibleName(tr("Files"));

    Command1 = new QPushButton(tr("&Close"), m_client);
    place(Command1, "Command1", {6480, 8400, 1215, 375});
    cmdSearch = new QPushButton(tr("&Search"), m_client);
    place(cmdSearch, "cmdSearch", {6480, 8880, 1200, 360});
    cmdSearch->setDefault(true);
    cmdExit = new QPushButton(tr("E&xit"), m_client);
    place(cmdExit, "cmdExit", {6480, 9360, 1200, 360});

    // Panels take the focus in the tab order, as the rest of the window does,
    // so a screen reader announces them by name.
    Picture1->setFocusPolicy(Qt::TabFocus);
    Picture2->setFocusPolicy(Qt::TabFocus);
    Picture1->setAccessibleName(tr("Folder browser"));
    Picture2->setAccessibleName(tr("Results"));
    m_client->setFixedWidth(pixels(clientWidthTwips));
}

void SearchWindow::createMenu()
{
    mnuSettings = menuBar()->addMenu(tr("Settings"));
    mnuSettings->setObjectName(QStringLiteral("mnuSettings"));
    muninstr = mnuSettings->addAction(tr("&Instructions"));
    muninstr->setObjectName(QStringLiteral("muninstr"));
    mnuPath = mnuSettings->addAction(tr("Path"));
    mnuPath->setObjectName(QStringLiteral("mnuPath"));
}

void SearchWindow::setTabOrder()
{
    QWidget *const order[] = {cmdSearch,   cmdExit,     Picture1, txtSearchSpecView, filListView,
                              dirListView, drvListView, Picture2, lstFoundFilesView, Command1};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    cmdSearch->setFocus();
}

void SearchWindow::wireHandlers()
{
    connect(mnuPath, &QAction::triggered, this, [this] { mnuPathClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { command1Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearchClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExitClick(); });
    connect(muninstr, &QAction::triggered, this, [this] { munInstrClick(); });
    txtSearchSpec->onChange([this] { txtSearchSpecChange(); });
    txtSearchSpecView->installEventFilter(this);
    drvList->onChange([this] { drvListChange(); });
    dirList->onChange([this] { dirListChange(); });
    dirList->onCommit([this] { dirListCommit(); });
    connect(dirList, &browser::DirList::openingChanged, this, [this] { showOpening(); });
    connect(lstFoundFilesView, &widgets::ListBoxView::doubleClicked, this, [this] { lstFoundFilesDblClick(); });
    createKeyboardCommands();
}

void SearchWindow::placeWindow()
{
    const QPoint clientTopLeft(pixels(clientLeftTwips), pixels(clientTopTwips));
    setGeometry(QRect(clientTopLeft, QSize(pixels(clientWidthTwips), height())));
}

int SearchWindow::collapsedHeightTwips() const
{
    return picture2Twips.height + collapsedExtraTwips;
}

// Heights are outer heights: the frame and title bar, which only the window
// system knows once the window is shown, come off before the client gets
// the rest.
void SearchWindow::setHeightTwips(int twips)
{
    m_heightTwips = twips;
    m_appliedFrame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const int clientHeight = pixels(twips) - m_appliedFrame.top() - m_appliedFrame.bottom();
    // Frame and menu bar need not grow with the scale as the layout does, so
    // the collapsed height can reach below the result panel; the layout then
    // ends above the browser panel, and the window's own colour shows there
    // as between the panels, never a strip of the browser panel.
    const bool collapsed = twips == collapsedHeightTwips();
    m_client->setFixedHeight(pixels(collapsed ? picture1Twips.top : clientHeightTwips));
    setFixedSize(pixels(clientWidthTwips), clientHeight);
    keepOnScreen();
}

// The fixed place suits a screen at 96 dots per inch; on a smaller or more
// scaled one the window moves just far enough to keep Exit reachable.
void SearchWindow::keepOnScreen()
{
    if (!screen())
        return;
    const QRect outer = frameGeometry();
    const QPoint fitted = placement::fittedTopLeft(outer, screen()->availableGeometry());
    // Moved as the client area, which keeps its place while a window
    // manager has yet to draw the frame around it.
    if (fitted != outer.topLeft())
        setGeometry(geometry().translated(fitted - outer.topLeft()));
}

// A window manager frames the window some time after it is shown and tells
// no widget when; the outer height is made right again once it has.
void SearchWindow::showEvent(QShowEvent *event)
{
    flushViews();
    QMainWindow::showEvent(event);
    setHeightTwips(m_heightTwips);
    m_framePolls = 0;
    m_frameWatch.start();
}

void SearchWindow::checkFrame()
{
    const QMargins frame = windowHandle()->frameMargins();
    if (frame != m_appliedFrame)
        setHeightTwips(m_heightTwips);
    if (!frame.isNull() || ++m_framePolls >= maxFramePolls)
        m_frameWatch.stop();
}

void SearchWindow::mnuPathClick()
{
    setHeightTwips(expandedHeightTwips);
}

void SearchWindow::command1Click()
{
    setHeightTwips(collapsedHeightTwips());
}

void SearchWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The default button answers Enter unless another button has the focus.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        else
            cmdSearch->click();
        return;
    case Qt::Key_Escape:
        stopSearch();
        return;
    default:
        QMainWindow::keyPressEvent(event);
    }
}
