/*
 * Start-up: on the first Show the window collapses to its short height and reads the remembered
 * folder and pattern. With a folder it searches there at once; without one, or when that folder
 * cannot be opened, it asks the user to pick a path and expands the window so the browser shows.
 */
#include "mainwindow/SearchWindow.h"

#include "browser/PatternText.h"
#include "mainwindow/SearchRun.h"
#include "mainwindow/WindowHeight.h"
#include "process/MessageText.h"
#include "process/Process.h"
#include "settings/RememberedStore.h"

namespace {
const QString firstRunPattern = QStringLiteral("*.m3u");
} // namespace

void SearchWindow::Show()
{
    if (!m_loaded) {
        // Set before Load runs, so a Show reached again while Load is still running does not load
        // twice.
        m_loaded = true;
        Load();
    }
    show();
}

void SearchWindow::Load()
{
    m_height->collapse();
    const settings::RememberedValues remembered = settings::readRemembered();
    savedPath = remembered.path;
    savedSpec = remembered.spec;
    if (savedPath.isEmpty()) {
        promptForFolder(QString());
        txtSearchSpec->setText(firstRunPattern);
        return;
    }
    txtSearchSpec->setText(savedSpec);
    m_search->searchRemembered(savedPath, savedSpec, [this, folder = savedPath] {
        promptForFolder(tr("The remembered folder \"%1\" cannot be opened.").arg(process::nameForMessage(folder)));
    });
}

// The prompt, after what went wrong when there is something to tell.
void SearchWindow::promptForFolder(const QString &problem)
{
    const QString prompt = tr("Select a path to search from and click 'Search'.");
    process::showMessage(problem.isEmpty() ? prompt : problem + QStringLiteral("\n\n") + prompt, tr("Select Path"));
    m_height->expand();
}
