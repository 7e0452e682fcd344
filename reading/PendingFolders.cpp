#include "reading/PendingFolders.h"

#include "filesystem/Failure.h"
#include "filesystem/FolderSnapshot.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>

namespace reading {

using namespace filesystem;

namespace {

int softDescriptorLimit()
{
    rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<int>::max();
    return int(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<int>::max()));
}

// Where a folder's path ends, any "/" at its end left out: "/" is 0.
qsizetype endOfPath(const QByteArray &path)
{
    qsizetype end = path.size();
    while (end > 0 && path[end - 1] == '/')
        --end;
    return end;
}

} // namespace

int PendingFolders::budgetForThisProcess()
{
    return std::max(1, softDescriptorLimit() / 4);
}

int PendingFolders::readersForThisProcess()
{
    return std::max(1, softDescriptorLimit() / 12);
}

void PendingFolders::popNext()
{
    m_open -= m_frames.back().open != nullptr;
    m_frames.pop_back();
}

void PendingFolders::insert(Frame frame)
{
    m_open += frame.open != nullptr;
    auto at = m_frames.end();
    while (at != m_frames.begin() && walk_order::unenteredComeFirst(*std::prev(at)->folder->place(), *frame.folder->place()))
        --at;
    m_frames.insert(at, std::move(frame));
    keepWithinBudget();
}

void PendingFolders::clear()
{
    m_frames.clear();
    m_open = 0;
    m_planned = 0;
}

void PendingFolders::keepWithinBudget()
{
    for (auto frame = m_frames.begin(); m_open + m_planned > m_budget && frame != m_frames.end(); ++frame) {
        if (frame->open) {
            frame->open.reset();
            --m_open;
        }
    }
}

// What they held was more than the process could spare: half of it, from
// now on.
void PendingFolders::giveBackAll()
{
    if (m_open > 0)
        m_budget = std::max(1, std::min(m_budget, m_open) / 2);
    for (Frame &frame : m_frames)
        frame.open.reset();
    m_open = 0;
}

// The pending folders above the next one lie before it, the nearer ones
// later, as their unclaimed subfolders come after its own.
PendingFolders::ReopenPlan PendingFolders::planToReopenNext()
{
    const Frame &target = m_frames.back();
    ReopenPlan plan;
    plan.folders.push_back(target.folder);
    const size_t keep = size_t(std::max(1, m_budget - m_open - m_planned));
    const walk_order::Place *above = target.folder->place()->parent.get();
    for (auto frame = std::next(m_frames.rbegin()); frame != m_frames.rend() && above; ++frame) {
        const walk_order::Place *place = frame->folder->place().get();
        while (above && above->depth > place->depth)
            above = above->parent.get();
        if (above != place)
            continue;
        if (frame->open) {
            plan.from = frame->open;
            plan.fromLength = endOfPath(frame->folder->path());
            break;
        }
        if (plan.folders.size() < keep)
            plan.folders.push_back(frame->folder);
        above = above->parent.get();
    }
    std::reverse(plan.folders.begin(), plan.folders.end());
    m_planned += int(plan.folders.size());
    return plan;
}

PendingFolders::Reopened PendingFolders::reopen(const ReopenPlan &plan)
{
    const QByteArray &path = plan.folders.back()->path();
    Reopened reopened(plan.folders.size());
    size_t next = 0;
    std::shared_ptr<const OpenFolder> at = plan.from;
    try {
        // Whether the folder just opened, ending at `end`, is the next of
        // the plan's, and still the one that was read.
        const auto cameTo = [&](qsizetype end) {
            if (next == plan.folders.size() || end != endOfPath(plan.folders[next]->path()))
                return;
            struct stat st;
            at->status(st);
            if (FolderStamp::of(st).identity == plan.folders[next]->snapshot().stamp.identity)
                reopened[next] = at;
            ++next;
        };
        qsizetype start = plan.fromLength;
        if (!at) {
            at = std::make_shared<const OpenFolder>(OpenFolder::atPath("/"));
            cameTo(0);
        }
        while (start < path.size()) {
            if (path[start] == '/') {
                ++start;
                continue;
            }
            qsizetype end = path.indexOf('/', start);
            if (end < 0)
                end = path.size();
            at = std::make_shared<const OpenFolder>(at->below(path.sliced(start, end - start).constData(), {}));
            cameTo(end);
            start = end;
        }
    } catch (const OutOfDescriptors &) {
        throw;
    } catch (const Failure &) {
        // Gone or replaced by what is no folder: so is all below it.
    }
    return reopened;
}

void PendingFolders::keep(const ReopenPlan &plan, const Reopened &reopened)
{
    m_planned -= int(plan.folders.size());
    if (reopened.empty())
        return;
    // Whatever came and went meanwhile: the folder needed now may have had
    // its last subfolder claimed.
    QHash<const FolderNode *, size_t> planned;
    for (size_t folder = 0; folder < plan.folders.size(); ++folder)
        planned.insert(plan.folders[folder].get(), folder);
    for (Frame &frame : m_frames) {
        const auto found = planned.constFind(frame.folder.get());
        if (found == planned.constEnd() || frame.open || frame.replaced)
            continue;
        frame.open = reopened[*found];
        frame.replaced = !frame.open;
        m_open += !frame.replaced;
    }
    keepWithinBudget();
}

} // namespace reading
