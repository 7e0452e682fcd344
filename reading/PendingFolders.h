#pragma once

#include "reading/FolderNode.h"
#include "filesystem/OpenFolder.h"

#include <QByteArray>
#include <memory>
#include <vector>

namespace reading {

// The folders of a search whose subfolders are not all claimed yet, each
// kept open so that its subfolders are opened relative to it; the one the
// readers claim from first is the last. Their descriptors stay within a
// budget whatever the tree: over it, the folders claimed last give theirs
// back. A folder needed again without one is opened again (reopen(), a
// reader's work) from the nearest folder above it that still has one, one
// name at a time and never through a link, each pending folder on the way
// checked to be the very folder that was read; those on the way keep the
// descriptors they get, as they are claimed next, within the budget. A
// folder found replaced so is never opened again: its remaining subfolders
// fail. So a chain of n folders costs O(n·depth/budget) opens, not
// O(n·depth).
//
// Threads: used under its source's lock only, but for reopen(), which a
// reader runs outside it on what a plan holds; a descriptor that a claim
// holds stays open, as the claim shares it, after its folder gave it back.
class PendingFolders
{
public:
    struct Frame
    {
        std::shared_ptr<FolderNode> folder;
        std::shared_ptr<const filesystem::OpenFolder> open; // none once given back
        QByteArray mount;                       // the mount point that holds the folder
        int nextTurn = 0;
        bool replaced = false;
    };

    // How to open the next folder again: from `from` (none: the root), down
    // the names of its path after the first `fromLength` bytes, keeping the
    // descriptors of `folders`, the pending folders on the way, the last the
    // one needed now.
    struct ReopenPlan
    {
        std::shared_ptr<const filesystem::OpenFolder> from;
        qsizetype fromLength = 0;
        std::vector<std::shared_ptr<const FolderNode>> folders;
    };
    // One for each of a plan's folders: none where it was replaced or gone.
    using Reopened = std::vector<std::shared_ptr<const filesystem::OpenFolder>>;

    // A share of the soft limit on descriptors (RLIMIT_NOFILE): a quarter
    // for the pending folders and the plans to open them again, and as many
    // readers as hold three each (the parent and the folder they read, or
    // two steps of a reopen beside its start) of another quarter, so that
    // what the readers hold stays within half of it.
    static int budgetForThisProcess();
    static int readersForThisProcess();

    explicit PendingFolders(int budget) : m_budget(budget) {}

    bool empty() const { return m_frames.empty(); }
    Frame &next() { return m_frames.back(); }
    void popNext();
    // In the walk's order of the folders' unclaimed subfolders.
    void insert(Frame frame);
    void clear();

    // What a plan may keep counts against the budget until it is kept, at
    // least the one folder needed now, so readers that open folders again
    // at once stay within it together.
    ReopenPlan planToReopenNext();
    // Throws OutOfDescriptors, and Failure when the plan's `from` cannot be
    // looked at.
    static Reopened reopen(const ReopenPlan &plan);
    // Every plan comes back here once, `reopened` empty when it was not
    // carried out.
    void keep(const ReopenPlan &plan, const Reopened &reopened);
    // The process ran out of descriptors: every folder gives its own back,
    // and the budget becomes half of what they held.
    void giveBackAll();

private:
    void keepWithinBudget();

    std::vector<Frame> m_frames;
    int m_budget;
    int m_open = 0;
    int m_planned = 0;
};

} // namespace reading
