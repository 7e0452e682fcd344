/*
 * Defines the one-way hand-off of a read folder from its reader to the walk, and the immutable
 * folder node that owns a slot for each subfolder. A reader claims a slot, writes the folder,
 * watch and failure, then publishes them with a release store. The walk's acquire load in take()
 * then sees those fields.
 */
#include "reading/FolderNode.h"

#include "filesystem/FolderWatch.h"

namespace reading {

void Slot::handOver(std::shared_ptr<FolderNode> folder, std::shared_ptr<const filesystem::FolderWatch> watch, int failure)
{
    // A null folder marks the read as failed.
    const State state = folder ? State::Ready : State::Failed;
    m_folder = std::move(folder);
    m_watch = std::move(watch);
    m_failure = failure;
    // The release store comes last, so a walk that sees Ready or Failed also sees the fields
    // written above.
    m_state.store(state, std::memory_order_release);
}

Slot::Taken Slot::take()
{
    // Anything not Ready, including a slot already taken, yields no folder.
    if (m_state.load(std::memory_order_acquire) != State::Ready)
        return {{}, {}, m_failure};
    // Relaxed is enough here: only the walk reads the state past Ready.
    m_state.store(State::Taken, std::memory_order_relaxed);
    return {std::move(m_folder), std::move(m_watch), 0};
}

FolderNode::FolderNode(QByteArray path, filesystem::FolderSnapshot snapshot, std::shared_ptr<const walk_order::Place> place)
    : m_path(std::move(path))
    , m_snapshot(std::move(snapshot))
    , m_place(std::move(place))
    , m_subfolders(m_snapshot.listing->folderCount() > 0 ? std::make_unique<Slot[]>(size_t(m_snapshot.listing->folderCount()))
                                                          : nullptr)
{
}

FolderNode::~FolderNode() = default;

Slot *FolderNode::subfolder(int index) const
{
    return index >= 0 && index < m_snapshot.listing->folderCount() ? &m_subfolders[size_t(index)] : nullptr;
}

} // namespace reading
