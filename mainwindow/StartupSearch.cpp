#include "mainwindow/SearchWindow.h"

#include "browser/DirList.h"
#include "browser/DriveList.h"
#include "browser/PatternText.h"
#include "filesystem/Failure.h"
#include "filesystem/PathRules.h"
#include "process/MessageText.h"
#include "process/Process.h"
#include "search/Class1.h"
#include "settings/RememberedStore.h"

namespace {
const QString firstRunPattern = QStringLiteral("*.m3u");
} // namespace

void SearchWindow::Show()
{
    if (!m_loaded) {
        m_loaded = true;
        Load();
    }
    show();
}

void SearchWindow::Load()
{
    setHeightTwips(collapsedHeightTwips());
    const settings::RememberedValues remembered = settings::readRemembered();
    savedPath = remembered.path;
    savedSpec = remembered.spec;
    if (savedPath.isEmpty()) {
        promptForFolder(QString());
        txtSearchSpec->setText(firstRunPattern);
        return;
    }
    txtSearchSpec->setText(savedSpec);
    Class1 search({*dirList, *filList, *lstFoundFiles}, [this] { return m_stopRequested || m_closing; });
    // Esc on the splash before the load or while the folder is opened: the
    // browser goes to the folder once it is read, and nothing is searched.
    if (!moveBrowserTo(savedPath) || m_stopRequested || applyNavigateFirst())
        return;
    runSearchSequence(search, savedSpec);
}

// Puts the drive list and the directory list on the remembered folder and
// waits until it is shown. False when it is not shown: the user is asked
// for a folder once it is known that it cannot be (also after Esc), and no
// search runs.
bool SearchWindow::moveBrowserTo(const QString &folder)
{
    const auto cannotBeOpened = [this, folder] {
        promptForFolder(tr("The remembered folder \"%1\" cannot be opened.").arg(process::nameForMessage(folder)));
    };
    const filesystem::RememberedSplit split = filesystem::native_paths::splitRemembered(folder);
    try {
        drvList->setDrive(split.drive);
    } catch (const filesystem::Failure &) {
        cannotBeOpened();
        return false;
    }
    dirList->setPath(split.folder, cannotBeOpened);
    if (dirList->opening() && !m_stopRequested)
        waitForOpening();
    return dirList->Path() == filesystem::native_paths::normalised(split.folder);
}

// The prompt, after what went wrong when there is something to tell.
void SearchWindow::promptForFolder(const QString &problem)
{
    const QString prompt = tr("Select a path to search from and click 'Search'.");
    process::showMessage(problem.isEmpty() ? prompt : problem + QStringLiteral("\n\n") + prompt, tr("Select Path"));
    setHeightTwips(expandedHeightTwips);
}
