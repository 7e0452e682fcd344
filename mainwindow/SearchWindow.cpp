#include "mainwindow/SearchWindow.h"

#include "browser/DirList.h"
#include "browser/DriveList.h"
#include "browser/FolderBrowser.h"
#include "browser/ListBox.h"
#include "browser/PatternText.h"
#include "mainwindow/SearchRun.h"
#include "mainwindow/WindowHeight.h"
#include "process/Process.h"
#include "widgets/DirListView.h"
#include "widgets/DriveListView.h"
#include "widgets/FileListView.h"
#include "widgets/ListBoxView.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PatternBoxView.h"
#include "widgets/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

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

// Collapsed, only the result panel shows, and the layout ends above the
// browser panel.
constexpr WindowHeight::Layout heights{clientWidthTwips, picture2Twips.height + 650, picture1Twips.top, 10500,
                                       clientHeightTwips};

int pixels(const QWidget &window, int twips)
{
    return widgets::twipsToPixels(window, twips);
}

void fillBackground(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The window system's title-bar and button-face colours, taken from the
// palette roles that stand for them on every desktop.
QColor activeTitleBar(const QPalette &p) { return p.color(QPalette::Active, QPalette::Highlight); }
QColor inactiveTitleBar(const QPalette &p) { return p.color(QPalette::Inactive, QPalette::Dark); }
QColor buttonFace(const QPalette &p) { return p.color(QPalette::Active, QPalette::Button); }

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
    , m_search(new SearchRun(m_browser, *this, this))
{
    widgets::installMessageBoxes();
    setObjectName(QStringLiteral("SearchWindow"));
    setWindowTitle(process::applicationTitle);
    createControls();
    createMenu();
    setTabOrder();
    applyLook();
    wireHandlers();
    // The fixed place of the client area; the height comes with its frame.
    setGeometry(QRect(QPoint(pixels(*this, clientLeftTwips), pixels(*this, clientTopTwips)),
                      QSize(pixels(*this, clientWidthTwips), height())));
    m_height->collapse();
}

SearchWindow::~SearchWindow() = default;

bool SearchWindow::searchRunning() const
{
    return m_search->running();
}

void SearchWindow::stopSearch()
{
    if (searchRunning() || !m_loaded)
        m_search->requestStop();
    if (!searchRunning())
        dirList->giveUpOpening();
}

void SearchWindow::createControls()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);

    auto place = [this](QWidget *control, const char *name, TwipsRect r) {
        control->setObjectName(QLatin1String(name));
        control->setGeometry(pixels(*this, r.left), pixels(*this, r.top), pixels(*this, r.width), pixels(*this, r.height));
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
    m_client->setFixedWidth(pixels(*this, clientWidthTwips));
    m_height = new WindowHeight(*this, *m_client, heights);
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
    connect(cmdSearch, &QPushButton::clicked, m_search, &SearchRun::press);
    connect(m_search, &SearchRun::walked, this, &SearchWindow::flushViews);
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

// What the lists show reaches the screen on a timer; before the window is
// first shown and when a search ends, it must be there at once.
void SearchWindow::showEvent(QShowEvent *event)
{
    flushViews();
    QMainWindow::showEvent(event);
    m_height->followFrame();
}

void SearchWindow::mnuPathClick()
{
    m_height->expand();
}

void SearchWindow::command1Click()
{
    m_height->collapse();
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

void SearchWindow::applyLook()
{
    QFont font;
    // The first family is the classic dialog face; the fallbacks have close
    // metrics, so every caption fits its control.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);

    const QPalette system = palette();
    // The whole window, so that a taller frame than the layout needs shows
    // the same colour below the panels; the menu bar keeps the system's.
    fillBackground(this, QPalette::Window, inactiveTitleBar(system));
    menuBar()->setPalette(system);
    fillBackground(Picture2, QPalette::Window, activeTitleBar(system));
    fillBackground(Picture1, QPalette::Window, buttonFace(system));

    QPalette results = lstFoundFilesView->palette();
    results.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    results.setColor(QPalette::Text, Qt::black);
    lstFoundFilesView->setPalette(results);

    for (QPushButton *button : {cmdSearch, cmdExit}) {
        QPalette grey = button->palette();
        grey.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
        button->setPalette(grey);
    }
}

// Keys a desktop user expects beside Enter, which stays Search everywhere:
// Ctrl+O opens the highlighted result as a double-click does, Ctrl+C in the
// result list copies its path, F10 opens the menu.
void SearchWindow::createKeyboardCommands()
{
    auto *open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    connect(open, &QShortcut::activated, this, [this] { lstFoundFilesDblClick(); });

    auto *copy = new QShortcut(QKeySequence::Copy, lstFoundFilesView);
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this] { copyHighlightedResult(); });

    auto *menu = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menu, &QShortcut::activated, this, [this] { menuBar()->setActiveAction(mnuSettings->menuAction()); });
}
