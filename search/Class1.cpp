#include "search/Class1.h"

#include "platform/DirList.h"
#include "platform/Failure.h"
#include "platform/FileList.h"
#include "platform/ListBox.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"

namespace {
const QString listFullMessage = QStringLiteral("You've filled the list box. Abandoning search...");
}

Class1::Class1(SearchViews views, std::function<bool()> stopRequested)
    : m_views(views)
    , m_stopRequested(std::move(stopRequested))
{
}

int Class1::DirDiver(const QString &NewPath, const QString &BackUp)
{
    platform::yieldToEventLoop();
    if (m_stopRequested && m_stopRequested())
        return Abandoned;
    try {
        return walkFolder(NewPath, BackUp);
    } catch (const platform::Failure &failure) {
        if (failure.number() == platform::OutOfMemory) {
            platform::showMessage(listFullMessage);
            return Abandoned;
        }
        platform::showMessage(failure.description());
        platform::endProgramAtOnce(1);
        return Abandoned; // reached only when a test stands in for the end
    }
}

int Class1::walkFolder(const QString &NewPath, const QString &BackUp)
{
    platform::DirList &dirList = m_views.dirList;
    int childResult = Finished;
    for (int remaining = dirList.ListCount(); remaining > 0; --remaining) {
        const QString pathBeforeTurn = dirList.Path();
        dirList.setPath(NewPath);
        // The folder may have lost subfolders on disk since it was counted;
        // an index past its end names nothing to enter.
        if (dirList.ListCount() > 0 && remaining - 1 < dirList.ListCount()) {
            dirList.setPath(dirList.List(remaining - 1));
            const QString childPath = dirList.Path();
            childResult = DirDiver(childPath, pathBeforeTurn);
        }
        if (childResult == Abandoned)
            return Abandoned;
    }
    addOwnFiles();
    if (!BackUp.isEmpty())
        dirList.setPath(BackUp);
    return Finished;
}

void Class1::addOwnFiles()
{
    const platform::FileList &filList = m_views.filList;
    const int count = filList.ListCount();
    if (count == 0)
        return;
    const QString prefix = platform::native_paths::entryPrefix(m_views.dirList.Path());
    for (int index = 0; index < count; ++index)
        m_views.lstFoundFiles.AddItem(prefix + filList.List(index));
}
